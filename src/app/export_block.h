// ans and asc: the blocks Write Text to File writes.
#pragma once

#include <memory>
#include <string>

#include "app/banner_export.h"
#include "app/banner_layout.h"
#include "app/output_sink.h"
#include "charset/glyph_lookup.h"
#include "output/block_layout.h"

namespace app {

// The block that Write Text to File puts in a new file, one for each screenful of
// maxLinesPerScreen lines. Throws std::runtime_error when a screenful leaves the screen.
// The shape's letter limit becomes the set's maxCharsPerLine.
std::unique_ptr<BannerExport> fileBlocks(const charset::GlyphLookup& glyphs, BannerShape shape,
                                         output::OutputFormat format, std::string ansiPrefix,
                                         OutputSink& out);

}  // namespace app
