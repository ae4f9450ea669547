// The one way a glyph is drawn: its present rows, top down, each as stored, blanks included,
// so it covers whatever lies under it.
#pragma once

#include <cstdint>
#include <string_view>

#include "charset/glyph_layout.h"
#include "console/canvas.h"

namespace charset {

// Calls put(row, column, text) for each present row k of the glyph, on row + k - 1.
template <typename Put>
void forEachGlyphRow(const state::CharacterSet& set, const state::Glyph& glyph, std::int64_t row,
                     std::int64_t column, Put&& put) {
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    if (rowPresent(set, k)) put(row + k - 1, column, std::string_view(glyph.rows(k)));
  }
}

// A row or column for placeCursor; values beyond int stay off the screen instead of wrapping.
int screenPosition(std::int64_t position);

// The glyph on the console, each row with its line end: rows 24 and 25 scroll like any other
// text, and a row too long for the rest of its screen row goes on at column 1 of the next.
// A place outside the screen raises ConsoleFailure.
void drawGlyph(console::Canvas& console, const state::CharacterSet& set, const state::Glyph& glyph,
               std::int64_t row, std::int64_t column);

}  // namespace charset
