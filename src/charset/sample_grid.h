// The A-Z sample as the selection screen lays it out: grid rows of letters from row 2, column
// 12, one band per grid row. The screen and the gallery draw it and the builder's rules check it.
#pragma once

#include <array>
#include <string_view>

#include "charset/glyph_layout.h"
#include "console/canvas.h"

namespace charset {

inline constexpr int kSampleTop = 2, kSampleBottom = 23, kSampleLeft = 12, kSampleRight = 79;
inline constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Places the letters of a grid of `rows` by `columns`, as far as the alphabet goes.
template <typename Place>
void layoutSampleGrid(const state::CharacterSet& set, int rows, int columns, Place&& place) {
  std::array<LayoutLine, kAlphabet.size()> lines{};
  std::size_t count = 0;
  for (int r = 0; columns > 0 && r < rows && r * columns < static_cast<int>(kAlphabet.size());
       ++r) {
    lines[count++] = {
        kAlphabet.substr(static_cast<std::size_t>(r * columns), static_cast<std::size_t>(columns)),
        kSampleLeft - 1};
  }
  LayoutLimits limits;
  limits.overflow = Overflow::ignore;
  limits.firstRow = kSampleTop;
  layoutLines(GlyphLookup(set), std::span(lines).first(count), limits, place);
}

// The set's own grid of sampleRows by sampleColumns on the console; a grid that leaves the
// screen raises ConsoleFailure.
void drawSampleGrid(console::Canvas& console, const state::CharacterSet& set);

// After a whole alphabet, the digits and punctuation go on in the grid: in the cells after Z,
// then in further grid rows of sampleColumns. Only those that fit the sample area whole are
// drawn; a grid row ends at its first glyph that does not, the sample at its first band.
void drawExtraSample(console::Canvas& console, const GlyphLookup& glyphs);

}  // namespace charset
