#include "charset/glyph_drawer.h"

#include <algorithm>

namespace charset {

int screenPosition(std::int64_t position) {
  // Anything outside the screen is as good as any other: placeCursor refuses it.
  return static_cast<int>(std::clamp<std::int64_t>(position, -1, 1000));
}

void drawGlyph(console::Canvas& console, const state::CharacterSet& set, const state::Glyph& glyph,
               std::int64_t row, std::int64_t column) {
  forEachGlyphRow(set, glyph, row, column,
                  [&](std::int64_t r, std::int64_t c, std::string_view text) {
                    console.placeCursor(screenPosition(r), screenPosition(c));
                    console.printLine(text);
                  });
}

}  // namespace charset
