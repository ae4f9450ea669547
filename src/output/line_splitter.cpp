#include "output/line_splitter.h"

namespace output {

std::optional<LineBreak> findLineBreak(std::string_view bytes, bool endOfInput) {
  const std::size_t end = bytes.find_first_of("\r\n");
  if (end == std::string_view::npos) {
    if (!endOfInput || bytes.empty()) return std::nullopt;
    return LineBreak{bytes.size(), bytes.size()};
  }
  if (bytes[end] == '\n') return LineBreak{end, end + 1};
  if (end + 1 < bytes.size()) return LineBreak{end, bytes[end + 1] == '\n' ? end + 2 : end + 1};
  // A CR as the last byte: its LF may still be on the way.
  if (!endOfInput) return std::nullopt;
  return LineBreak{end, end + 1};
}

std::vector<std::string> splitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (const auto found = findLineBreak(bytes, true)) {
    lines.emplace_back(bytes.substr(0, found->length));
    bytes.remove_prefix(found->consumed);
  }
  return lines;
}

}  // namespace output
