// Where each band of big letters lies, for a gradient to span it.
#pragma once

#include <span>
#include <vector>

#include "charset/glyph_layout.h"
#include "charset/glyph_lookup.h"
#include "cli/gradient.h"

namespace cli {

// The extent of each line's drawn cells (blanks left out), in the order of the lines, when
// they are laid out with `limits`.
std::vector<Extent> lineExtents(const charset::GlyphLookup& glyphs,
                                std::span<const charset::LayoutLine> lines,
                                const charset::LayoutLimits& limits);

// The extent that holds a row, of those in `extents`; nothing between bands.
const Extent* extentOfRow(std::span<const Extent> extents, std::int64_t row);

}  // namespace cli
