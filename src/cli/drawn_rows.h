// The bands of big letters drawn row by row, for utf8 and html.
#pragma once

#include <memory>

#include "charset/glyph_lookup.h"
#include "cli/banner_export.h"
#include "cli/banner_layout.h"
#include "cli/gradient_paint.h"

namespace cli {

// The lines drawn in big letters on a screen without a bottom, row by row into `rows`; with a
// paint, each band's extent goes to it before its rows are handed on.
std::unique_ptr<BannerExport> drawnRows(const charset::GlyphLookup& glyphs,
                                        const BannerShape& shape, RowWriter& rows,
                                        GradientPaint* paint = nullptr);

}  // namespace cli
