// What the command-line tests share: the program run as a command with its input.
#pragma once

#include <string>
#include <vector>

#include "support/cli_process.h"

namespace cli_testing {

using testsupport::CliInput;
using testsupport::CliResult;

inline CliResult kaligron(const std::vector<std::string>& arguments, const CliInput& input = {}) {
  return testsupport::runCli(KALIGRON_BINARY, arguments, input);
}

inline CliInput fed(std::string bytes) {
  CliInput input;
  input.bytes = std::move(bytes);
  return input;
}

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace cli_testing
