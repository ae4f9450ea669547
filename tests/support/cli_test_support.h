// What the command-line tests share: the program run as a command with its input.
#pragma once

#include <string>
#include <vector>

#include "support/cli_process.h"

namespace testsupport {

inline CliResult kaligron(const std::vector<std::string>& arguments, const CliInput& input = {}) {
  return runCli(KALIGRON_BINARY, arguments, input);
}

inline CliInput fed(std::string bytes) {
  CliInput input;
  input.bytes = std::move(bytes);
  return input;
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace testsupport
