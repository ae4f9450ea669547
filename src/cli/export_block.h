// ans and asc: the blocks Write Text to File writes.
#pragma once

#include <memory>
#include <string>

#include "charset/glyph_lookup.h"
#include "cli/banner_export.h"
#include "cli/banner_layout.h"
#include "cli/output_sink.h"
#include "output/block_layout.h"

namespace cli {

// The block that Write Text to File puts in a new file, one for each screenful of
// maxLinesPerScreen lines. Throws std::runtime_error when a screenful leaves the screen.
// The shape's letter limit becomes the set's maxCharsPerLine.
std::unique_ptr<BannerExport> fileBlocks(const charset::GlyphLookup& glyphs, BannerShape shape,
                                         output::OutputFormat format, std::string ansiPrefix,
                                         OutputSink& out);

}  // namespace cli
