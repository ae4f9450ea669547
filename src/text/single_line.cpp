#include "text/single_line.h"

#include "charset/glyph_drawer.h"
#include "console/layout.h"
#include "text/text_lines.h"

namespace text {
namespace {

constexpr int kWorkTop = 4, kWorkBottom = 12;

// One band from row 4, no wrapping: a glyph goes on only when all its rows fit between its
// column and column 80, and the line ends at the first that does not.
template <typename Place>
int walkLine(const charset::GlyphLookup& glyphs, std::string_view line, std::int64_t offset,
             Place place) {
  const charset::LayoutLine only{line, offset};
  charset::LayoutLimits limits;
  limits.overflow = charset::Overflow::stop;
  limits.edge = 80;
  limits.firstRow = kWorkTop;
  return charset::layoutLines(glyphs, std::span(&only, 1), limits, place).placed;
}

}  // namespace

void renderSingleLine(console::Canvas& console, const charset::GlyphLookup& glyphs,
                      std::string_view line, int offset) {
  console.setColors(console::kPlainColors);
  walkLine(glyphs, line, offset, [&](const charset::GlyphPlacement& at) {
    charset::drawGlyph(console, glyphs.set(), *at.glyph, at.row, at.column);
  });
}

int glyphsThatFit(const charset::GlyphLookup& glyphs, std::string_view line, std::int64_t offset) {
  return walkLine(glyphs, line, offset, [](const charset::GlyphPlacement&) {});
}

void clearLineArea(console::Canvas& console) {
  console.setColors(console::kPlainColors);
  for (int row = kWorkTop; row <= kWorkBottom; ++row) {
    console.placeCursor(row, 1);
    console.printLine(console::blanks(80));
  }
}

int rightmostColumn(const console::Canvas& console) {
  int result = 0;
  for (int row = kWorkTop; row <= kWorkBottom; ++row) {
    for (int column = 80; column > result; --column) {
      if (console.readScreenChar(row, column) != ' ') {
        result = column;
        break;
      }
    }
  }
  return result;
}

bool rightEdgeClear(const console::Canvas& console) {
  for (int row = kWorkTop; row <= kWorkBottom; ++row) {
    if (console.readScreenChar(row, 79) != ' ') return false;
  }
  return true;
}

}  // namespace text
