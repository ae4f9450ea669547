// The bands of big letters drawn row by row, for utf8 and html.
#pragma once

#include <memory>

#include "app/banner_export.h"
#include "app/banner_layout.h"
#include "charset/glyph_lookup.h"

namespace app {

// The lines drawn in big letters on a screen without a bottom, row by row into `rows`.
std::unique_ptr<BannerExport> drawnRows(const charset::GlyphLookup& glyphs,
                                        const BannerShape& shape, RowWriter& rows);

}  // namespace app
