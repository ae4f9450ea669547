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

bool rowPresent(const state::CharacterSet& set, int row) {
  return set.rowPresent(row) == 1;
}

const state::Glyph& glyphFor(const state::CharacterSet& set, char ch) {
  return set.glyphs(state::glyphIndex(ch));
}

std::int64_t rowLength(const state::Glyph& glyph, int row) {
  return static_cast<std::int64_t>(glyph.rows(row).size());
}

int screenPosition(std::int64_t position) {
  // Anything outside the screen is as good as any other: placeCursor refuses it.
  return static_cast<int>(std::clamp<std::int64_t>(position, -1, 1000));
}

}  // namespace text
