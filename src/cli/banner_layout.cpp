#include "cli/banner_layout.h"

#include <algorithm>

#include "charset/glyph_layout.h"

namespace cli {

std::int64_t glyphRoom(const state::CharacterSet& set, const state::Glyph& glyph) {
  // The pre-draw test at column 1 passes when row 1 and the advance end before the last
  // column but one; the rows drawn must end within the columns too.
  std::int64_t room = charset::rowLength(glyph, 1) + glyph.advance + 2;
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    if (charset::rowPresent(set, k)) room = std::max(room, charset::rowLength(glyph, k));
  }
  return std::max<std::int64_t>(room, 1);
}

std::int64_t widestGlyphRoom(const charset::GlyphLookup& glyphs) {
  std::int64_t widest = 1;
  for (int code = 0; code < 256; ++code) {
    widest = std::max(widest, glyphRoom(glyphs.set(), glyphs(static_cast<char>(code))));
  }
  return widest;
}

std::optional<std::int64_t> unbrokenWidth(const charset::GlyphLookup& glyphs,
                                          std::string_view text) {
  const auto whole = [&](std::int64_t width) {
    return fittingLength(glyphs, text, width) == text.size();
  };
  // Wider never breaks more, so the first width that holds it lies between the last that
  // did not and the first doubling that did.
  constexpr std::int64_t kFarthest = std::int64_t{1} << 40;
  std::int64_t low = 0;  // does not hold it (or is no width)
  std::int64_t high = 1;
  while (!whole(high)) {
    if (high >= kFarthest) return std::nullopt;
    low = high;
    high *= 2;
  }
  while (high - low > 1) {
    const std::int64_t middle = low + (high - low) / 2;
    (whole(middle) ? high : low) = middle;
  }
  return high;
}

}  // namespace cli
