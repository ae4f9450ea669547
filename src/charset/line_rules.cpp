#include "charset/line_rules.h"

#include <algorithm>

#include "charset/band_rows.h"
#include "charset/glyph_drawer.h"

namespace charset {

std::string_view withoutLeadingBlanks(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

void dropLeadingBlanks(std::string& text) {
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
}

std::int64_t drawnWidth(const GlyphLookup& glyphs, const LayoutLine& line) {
  const state::CharacterSet& set = glyphs.set();
  // One band's rows, kept for the next measure: each take leaves its row blank again.
  thread_local BandRows rows;
  LayoutLimits limits;
  limits.overflow = Overflow::ignore;
  layoutLines(glyphs, std::span(&line, 1), limits, [&](const GlyphPlacement& at) {
    forEachGlyphRow(set, *at.glyph, 1, at.column,
                    [&](std::int64_t k, std::int64_t column, std::string_view text) {
                      rows.paint(static_cast<int>(k), column, text);
                    });
  });
  std::int64_t width = 0;
  for (int k = 1; k <= kBandRows; ++k) {
    width = std::max<std::int64_t>(width, static_cast<std::int64_t>(rows.take(k).size()));
  }
  return width;
}

namespace {

// Back a column at a time from `offset` while the glyphs that fit within the columns at
// offset 0 would no longer all fit: blank right parts of glyph rows may not fit there.
std::int64_t steppedBack(const GlyphLookup& glyphs, std::string_view line, std::int64_t offset,
                         std::int64_t columns) {
  LayoutLimits limits;
  limits.overflow = Overflow::stop;
  limits.edge = columns;
  auto fitting = [&](std::int64_t at) {
    const LayoutLine placed{line, at};
    return layoutLines(glyphs, std::span(&placed, 1), limits, [](const GlyphPlacement&) {}).placed;
  };
  const int all = fitting(0);
  while (offset > 0 && fitting(offset) < all) --offset;
  return offset;
}

}  // namespace

std::int64_t centredOffset(const GlyphLookup& glyphs, std::string_view line, std::int64_t width,
                           std::int64_t columns) {
  return steppedBack(glyphs, line, std::max<std::int64_t>(0, (columns - width) / 2), columns);
}

std::int64_t flushRightOffset(const GlyphLookup& glyphs, std::string_view line, std::int64_t width,
                              std::int64_t columns) {
  return steppedBack(glyphs, line, std::max<std::int64_t>(0, columns - width), columns);
}

}  // namespace charset
