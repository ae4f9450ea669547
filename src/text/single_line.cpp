#include "text/single_line.h"

#include "console/layout.h"
#include "text/text_lines.h"

namespace text {
namespace {

constexpr int kWorkTop = 4, kWorkBottom = 12;

bool fitsOnScreen(const state::CharacterSet& set, const state::Glyph& glyph, std::int64_t start) {
  if (start < 1 || start > 80) return false;
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    if (rowPresent(set, k) && start + rowLength(glyph, k) - 1 > 80) return false;
  }
  return true;
}

// Calls draw(glyph, column) for each glyph that goes on the band; returns how many did.
template <typename Draw>
int walkLine(const state::ProgramState& st, int line, std::int64_t offset, Draw draw) {
  const state::CharacterSet& set = st.characterSet;
  std::int64_t column = 1;
  int drawn = 0;
  for (char ch : st.textLines(line)) {
    const state::Glyph& glyph = glyphFor(set, ch);
    if (!fitsOnScreen(set, glyph, offset + column)) break;
    draw(glyph, static_cast<int>(offset + column));
    ++drawn;
    column += glyph.advance + set.charSpacing;
    if (column > 80) break;
  }
  return drawn;
}

}  // namespace

void renderSingleLine(console::Console& console, state::ProgramState& st, int line) {
  console.setColors(7, 0);
  const state::CharacterSet& set = st.characterSet;
  walkLine(st, line, st.lineOffset(line), [&](const state::Glyph& glyph, int column) {
    for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
      if (!rowPresent(set, k)) continue;
      console.placeCursor(kWorkTop + k - 1, column);
      console.printLine(glyph.rows(k));
    }
  });
}

int glyphsThatFit(const state::ProgramState& st, int line, std::int64_t offset) {
  return walkLine(st, line, offset, [](const state::Glyph&, int) {});
}

void clearLineArea(console::Console& console) {
  console.setColors(7, 0);
  for (int row = kWorkTop; row <= kWorkBottom; ++row) {
    console.placeCursor(row, 1);
    console.printLine(console::blanks(80));
  }
}

int rightmostColumn(const console::Console& console) {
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

bool rightEdgeClear(const console::Console& console) {
  for (int row = kWorkTop; row <= kWorkBottom; ++row) {
    if (console.readScreenChar(row, 79) != ' ') return false;
  }
  return true;
}

}  // namespace text
