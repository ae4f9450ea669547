#include <algorithm>

#include "console/ansi_console.h"
#include "console/console_failure.h"
#include "console/layout.h"
#include "output/color_picker.h"
#include "text/render.h"

namespace output {
namespace {

constexpr std::string_view kReset = "\x1b[0m";

void showLongLine(console::Console& console) {
  console.beep();
  text::showLongLineMessage(console);
  console.waitKey();
}

// The renderer's walk with the stream's own limits: a glyph wraps when it would end beyond
// column 80, and each glyph row paints one blank after it. The walk stops after the first
// text line that wrapped. True when it ran to the end.
bool drawThroughStream(console::Console& console, const state::ProgramState& st,
                       console::AnsiConsole& stream) {
  const state::CharacterSet& set = st.characterSet;
  const int lines = std::clamp<int>(set.maxLinesPerScreen, 0, state::kMaxTextLines);
  int bandRow = 1;
  int column = 1;
  bool wrapped = false;
  for (int i = 1; i <= lines; ++i) {
    const std::string& line = st.textLines(i);
    for (std::size_t c = 0; c < line.size(); ++c) {
      const state::Glyph& glyph = set.glyphs(state::glyphIndex(line[c]));
      if (static_cast<int>(glyph.rows(1).size()) + glyph.advance + column > 80) {
        bandRow += set.lineAdvance;
        column = 1;
        wrapped = true;
      }
      for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
        if (set.rowPresent(k) != 1) continue;
        console.placeCursor(bandRow + k - 1, st.lineOffset(i) + column);
        stream.writeLine(glyph.rows(k) + " ");
      }
      column += glyph.advance + set.charSpacing;
      if (column >= 80 && c + 1 < line.size()) {
        bandRow += set.lineAdvance;
        column = 1;
        wrapped = true;
      }
    }
    if (wrapped) {
      showLongLine(console);
      return false;
    }
    bandRow += set.lineAdvance;
    column = 1;
  }
  return true;
}

}  // namespace

void previewAnsi(console::Console& console, state::ProgramState& st) {
  console.saveScreen();
  console.setColors(7, 0);
  console.clearScreen();
  {
    console::AnsiConsole stream(console);
    try {
      if (!st.ansiPrefix.empty()) stream.writeLine(st.ansiPrefix);
      if (drawThroughStream(console, st, stream)) {
        text::showPressKeyBar(console);
        console.flushKeys();
        console.waitKey();
      }
    } catch (const console::ConsoleFailure&) {
      // The picture ran off the screen: reported like a long line.
      stream.writeLine(kReset);
      showLongLine(console);
    }
    stream.writeLine(kReset);
  }
  console.setColors(7, 0);
  console.hideCursor();
  console.restoreScreen();
}

}  // namespace output
