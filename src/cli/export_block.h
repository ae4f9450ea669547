// ans and asc: the blocks Write Text to File writes.
#pragma once

#include <memory>
#include <string>

#include "charset/glyph_lookup.h"
#include "cli/banner_export.h"
#include "cli/banner_layout.h"
#include "cli/gradient_paint.h"
#include "cli/output_sink.h"
#include "output/block_layout.h"

namespace cli {

// The block that Write Text to File puts in a new file, one for each screenful of
// maxLinesPerScreen lines. Throws std::runtime_error when a screenful leaves the screen.
// The shape's letter limit becomes the set's maxCharsPerLine.
// What the blocks came to, for a SAUCE record after them.
struct BlockTally {
  std::uint64_t bytes = 0;
  std::uint64_t lines = 0;  // as a viewer shows them, 80 columns wide
};

std::unique_ptr<BannerExport> fileBlocks(const charset::GlyphLookup& glyphs, BannerShape shape,
                                         output::OutputFormat format, std::string ansiPrefix,
                                         OutputSink& out, BlockTally* tally = nullptr,
                                         const GradientPaint* paint = nullptr);

}  // namespace cli
