#include "text/text_lines.h"

#include <algorithm>

namespace text {

int shownLineCount(const state::CharacterSet& set) {
  return std::clamp<int>(set.maxLinesPerScreen, 0, state::kMaxTextLines);
}

int charsPerLine(const state::CharacterSet& set) {
  return std::max<int>(set.maxCharsPerLine, 0);
}

void cutLine(const state::CharacterSet& set, std::string& line) {
  const auto limit = static_cast<std::size_t>(charsPerLine(set));
  if (line.size() > limit) line.resize(limit);
}

std::string_view shownPart(const state::CharacterSet& set, std::string_view line) {
  return line.substr(0, static_cast<std::size_t>(charsPerLine(set)));
}

void cutText(const state::CharacterSet& set, state::TextLayout& text) {
  for (int i = 1; i <= shownLineCount(set); ++i) cutLine(set, text.lines(i));
}

std::array<charset::LayoutLine, state::kMaxTextLines> layoutLinesOf(const state::CharacterSet& set,
                                                                    const state::TextLayout& text) {
  std::array<charset::LayoutLine, state::kMaxTextLines> lines{};
  for (int i = 1; i <= shownLineCount(set); ++i) {
    lines[static_cast<std::size_t>(i - 1)] = {text.lines(i), text.offsets(i)};
  }
  return lines;
}

}  // namespace text
