#include "text/render.h"

#include <cstdint>
#include <string_view>

#include "console/console_failure.h"
#include "console/layout.h"
#include "text/text_lines.h"

namespace text {
namespace {

constexpr std::string_view kLongLineMessage =
    "Error: Long line(s), edit/adjust characters.                     Press <Esc> ";
static_assert(kLongLineMessage.size() == 77);

// Both wrap tests stop short of column 80, at 79, in their different ways.
constexpr int kWrapLimit = 79;

void drawGlyph(console::Console& console, const state::CharacterSet& set, const state::Glyph& glyph,
               std::int64_t bandRow, std::int64_t column) {
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    if (!rowPresent(set, k)) continue;
    console.placeCursor(screenPosition(bandRow + k - 1), screenPosition(column));
    // Printed as stored, with its line end: rows 24 and 25 scroll like any other text.
    console.printLine(glyph.rows(k));
  }
}

void drawLines(console::Console& console, state::ProgramState& st) {
  const state::CharacterSet& set = st.characterSet;
  std::int64_t bandRow = 1;
  std::int64_t column = 1;
  auto wrap = [&] {
    bandRow += set.lineAdvance;
    column = 1;
  };
  for (int i = 1; i <= shownLineCount(st); ++i) {
    const std::string& line = st.textLines(i);
    const std::size_t n = line.size();
    for (std::size_t c = 0; c < n; ++c) {
      const state::Glyph& glyph = glyphFor(set, line[c]);
      if (rowLength(glyph, 1) + glyph.advance + column > kWrapLimit) {
        wrap();
        st.longLineFound = true;
      }
      // The offset only shifts the glyphs; the wrap tests never see it.
      drawGlyph(console, set, glyph, bandRow, st.lineOffset(i) + column);
      column += glyph.advance + set.charSpacing;
      if (column >= kWrapLimit && c + 1 < n) {
        wrap();
        st.longLineFound = true;
      }
    }
    wrap();
  }
}

void finish(console::Console& console, const state::ProgramState& st, RenderMode mode) {
  if (mode == RenderMode::silent) return;
  if (st.longLineFound) {
    console.beep();
    console.setColors(7, 0);
    showLongLineMessage(console);
  } else if (mode == RenderMode::longLineCheck) {
    return;
  } else {
    showPressKeyBar(console);
  }
  console.flushKeys();
  console.waitKey();
  console.hideCursor();
  console.setColors(7, 0);
}

}  // namespace

void showLongLineMessage(console::Console& console) {
  console.placeCursor(25, 1, console::Visibility::shown);
  console.printText(kLongLineMessage);
}

void showPressKeyBar(console::Console& console) {
  console.setColors(0, 7);
  console.placeCursor(25, 1);
  console.printText(console::blanks(80));
  console.placeCursor(25, 35, console::Visibility::shown);
  console.printText("Press Key ");
}

void renderText(console::Console& console, state::ProgramState& st, RenderMode mode) {
  for (int i = 1; i <= shownLineCount(st); ++i) cutLine(st, i);
  st.longLineFound = false;
  console.setColors(7, 0);
  console.clearScreen();
  try {
    drawLines(console, st);
    finish(console, st, mode);
  } catch (const console::ConsoleFailure&) {
    // The picture ran off the screen: say so in every mode, keep longLineFound as it was,
    // take a key already waiting, and leave the cursor shown.
    console.beep();
    showLongLineMessage(console);
    console.waitKey();
  }
}

void previewText(console::Console& console, state::ProgramState& st) {
  renderText(console, st, RenderMode::preview);
}

}  // namespace text
