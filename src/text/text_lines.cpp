#include "text/text_lines.h"

#include <algorithm>

namespace text {

int shownLineCount(const state::ProgramState& st) {
  return std::clamp<int>(st.characterSet.maxLinesPerScreen, 0, state::kMaxTextLines);
}

int charsPerLine(const state::CharacterSet& set) {
  return std::max<int>(set.maxCharsPerLine, 0);
}

void cutLine(state::ProgramState& st, int line) {
  std::string& text = st.textLines(line);
  const auto limit = static_cast<std::size_t>(charsPerLine(st.characterSet));
  if (text.size() > limit) text.resize(limit);
}

const state::Glyph& glyphFor(const state::CharacterSet& set, char ch) {
  return set.glyphs(state::glyphIndex(ch));
}

std::array<charset::LayoutLine, state::kMaxTextLines> layoutLinesOf(const state::ProgramState& st) {
  std::array<charset::LayoutLine, state::kMaxTextLines> lines{};
  for (int i = 1; i <= shownLineCount(st); ++i) {
    lines[static_cast<std::size_t>(i - 1)] = {st.textLines(i), st.lineOffset(i)};
  }
  return lines;
}

}  // namespace text
