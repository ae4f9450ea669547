#include "charset/sample_grid.h"

#include "charset/glyph_drawer.h"

namespace charset {

void drawSampleGrid(console::Console& console, const state::CharacterSet& set) {
  layoutSampleGrid(set, set.sampleRows, set.sampleColumns, [&](const GlyphPlacement& at) {
    drawGlyph(console, set, *at.glyph, at.row, at.column);
  });
}

}  // namespace charset
