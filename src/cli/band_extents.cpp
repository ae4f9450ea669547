#include "cli/band_extents.h"

#include "charset/glyph_drawer.h"

namespace cli {

std::vector<Extent> lineExtents(const charset::GlyphLookup& glyphs,
                                std::span<const charset::LayoutLine> lines,
                                const charset::LayoutLimits& limits) {
  std::vector<Extent> extents(lines.size());
  const state::CharacterSet& set = glyphs.set();
  charset::layoutLines(glyphs, lines, limits, [&](const charset::GlyphPlacement& at) {
    Extent& extent = extents[static_cast<std::size_t>(at.line - 1)];
    charset::forEachGlyphRow(set, *at.glyph, at.row, at.column,
                             [&](std::int64_t row, std::int64_t column, std::string_view text) {
                               const std::size_t first = text.find_first_not_of(' ');
                               if (first == std::string_view::npos) return;
                               const std::size_t last = text.find_last_not_of(' ');
                               extent.take(row, column + static_cast<std::int64_t>(first),
                                           static_cast<std::int64_t>(last - first + 1));
                             });
  });
  return extents;
}

const Extent* extentOfRow(std::span<const Extent> extents, std::int64_t row) {
  for (const Extent& extent : extents) {
    if (extent.holds(row)) return &extent;
  }
  return nullptr;
}

}  // namespace cli
