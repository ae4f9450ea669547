#include "text/glyph_sample.h"

#include <algorithm>
#include <string>

#include "text/text_lines.h"

namespace text {
namespace {

constexpr char kVertical = '\xB3', kLowerLeft = '\xC0', kUpperRight = '\xBF', kHorizontal = '\xC4',
               kLowerRight = '\xD9', kUpperLeft = '\xDA';

std::string boxEdge(char left, int inner, char right) {
  return left + std::string(static_cast<std::size_t>(std::max(inner, 0)), kHorizontal) + right;
}

}  // namespace

void drawGlyphSample(console::Canvas& console, const console::Palette& palette,
                     const state::CharacterSet& set, int glyph) {
  const state::Glyph& shown = set.glyphs(std::clamp(glyph, 1, state::kGlyphCount));
  console.setColors(console::kPlainColors);
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    if (!rowPresent(set, k)) continue;
    console.placeCursor(4 + k - 1, 5);
    console.printText(std::string(1, kVertical) + "  " + shown.rows(k) + "  " + kVertical);
  }
  // The box is as wide as its last row; a set with no rows or huge rows still keeps it on screen.
  const int lastRow = std::min(console.cursorRow(), 23);
  const int rightOfBox = console.cursorColumn();
  console.placeCursor(lastRow + 1, 5);
  console.printText(boxEdge(kLowerLeft, rightOfBox - 7, kLowerRight));
  console.placeCursor(3, 5);
  console.printText(boxEdge(kUpperLeft, rightOfBox - 7, kUpperRight));
  console.setColors(palette.bodyColors);
  console.placeCursor(lastRow + 2, 7);
  console.printText("Set");
  console.printNumber(set.setNumber);
}

}  // namespace text
