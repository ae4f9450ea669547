// Small hand-made character sets with glyphs of known widths, put straight into the state.
#pragma once

#include <string>

#include "state/character_set.h"

namespace text_tests {

struct SetShape {
  int rows = 1;   // rows 1..rows are present
  int width = 9;  // length of every glyph row
  int advance = 9;
  int lineAdvance = 8;
  int charSpacing = 1;
  int maxChars = 15;
  int maxLines = 7;
  int setNumber = 12;
};

// Glyph of "A".."Z" is its letter repeated; glyph 27 is '#' so blanks can be seen.
inline state::CharacterSet makeSet(const SetShape& shape) {
  state::CharacterSet set;
  set.setNumber = static_cast<std::int16_t>(shape.setNumber);
  set.glyphHeight = static_cast<std::int16_t>(shape.rows);
  set.maxCharsPerLine = static_cast<std::int16_t>(shape.maxChars);
  set.maxLinesPerScreen = static_cast<std::int16_t>(shape.maxLines);
  set.lineAdvance = static_cast<std::int16_t>(shape.lineAdvance);
  set.charSpacing = static_cast<std::int16_t>(shape.charSpacing);
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) set.rowPresent(k) = k <= shape.rows ? 1 : 0;
  for (int g = 1; g <= state::kGlyphCount; ++g) {
    const char mark = g <= 26 ? static_cast<char>('A' + g - 1) : '#';
    auto& glyph = set.glyphs(g);
    glyph.advance = static_cast<std::int16_t>(shape.advance);
    for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
      glyph.rows(k) = std::string(static_cast<std::size_t>(shape.width), mark);
    }
  }
  return set;
}

inline std::string glyphRow(char mark, int width) {
  return std::string(static_cast<std::size_t>(width), mark);
}

}  // namespace text_tests
