#include "charset/sample_grid.h"

#include <string>

#include "charset/glyph_drawer.h"
#include "state/extra_glyphs.h"

namespace charset {

void drawSampleGrid(console::Canvas& console, const state::CharacterSet& set) {
  layoutSampleGrid(set, set.sampleRows, set.sampleColumns, [&](const GlyphPlacement& at) {
    drawGlyph(console, set, *at.glyph, at.row, at.column);
  });
}

void drawExtraSample(console::Canvas& console, const GlyphLookup& glyphs) {
  const state::CharacterSet& set = glyphs.set();
  const int columns = set.sampleColumns;
  const auto letters = static_cast<int>(kAlphabet.size());
  if (columns <= 0 || set.sampleRows <= 0 || set.sampleRows * columns < letters) return;
  const std::string sample = std::string(kAlphabet) + std::string(state::kExtraCharacters);
  std::array<LayoutLine, kAlphabet.size() + state::kExtraCharacters.size()> lines{};
  std::size_t count = 0;
  for (std::size_t at = 0; at < sample.size(); at += static_cast<std::size_t>(columns)) {
    lines[count++] = {std::string_view(sample).substr(at, static_cast<std::size_t>(columns)),
                      kSampleLeft - 1};
  }
  int lowest = 0;  // the last present glyph row
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    if (rowPresent(set, k)) lowest = k;
  }
  LayoutLimits limits;
  limits.overflow = Overflow::ignore;
  limits.firstRow = kSampleTop;
  int endedLine = 0;
  layoutLines(glyphs, std::span(lines).first(count), limits, [&](const GlyphPlacement& at) {
    const auto cell = static_cast<int>(at.index) + (at.line - 1) * columns;
    if (cell < letters || at.line <= endedLine) return;  // the letters are the grid's
    if (at.row + lowest - 1 > kSampleBottom) {
      endedLine = static_cast<int>(count);
    } else if (!fitsWithin(set, *at.glyph, at.column, kSampleRight)) {
      endedLine = at.line;
    } else {
      drawGlyph(console, set, *at.glyph, at.row, at.column);
    }
  });
}

}  // namespace charset
