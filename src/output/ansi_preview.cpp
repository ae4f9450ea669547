#include "output/ansi_preview.h"

#include <string>

#include "charset/glyph_drawer.h"
#include "console/ansi_console.h"
#include "console/console_failure.h"
#include "text/render.h"
#include "text/text_lines.h"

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
bool drawThroughStream(console::Console& console, const charset::GlyphLookup& glyphs,
                       const state::TextLayout& text, console::AnsiConsole& stream) {
  const state::CharacterSet& set = glyphs.set();
  const auto lines = text::layoutLinesOf(set, text);
  charset::LayoutLimits limits;
  limits.edge = 80;
  limits.whenWrapped = charset::AfterWrap::stopAfterLine;
  std::string row;
  const charset::LayoutFacts facts = charset::layoutLines(
      glyphs, std::span(lines).first(static_cast<std::size_t>(text::shownLineCount(set))), limits,
      [&](const charset::GlyphPlacement& at) {
        charset::forEachGlyphRow(set, *at.glyph, at.row, at.column,
                                 [&](std::int64_t r, std::int64_t c, std::string_view glyphRow) {
                                   console.placeCursor(charset::screenPosition(r),
                                                       charset::screenPosition(c));
                                   row.assign(glyphRow);
                                   row += ' ';
                                   stream.writeLine(row);
                                 });
      });
  if (facts.wrapped) {
    showLongLine(console);
    return false;
  }
  return true;
}

}  // namespace

void previewAnsi(console::Console& console, const charset::GlyphLookup& glyphs,
                 const state::TextLayout& text, std::string_view ansiPrefix) {
  console.saveScreen();
  console.setColors(console::kPlainColors);
  console.clearScreen();
  {
    console::AnsiConsole stream(console);
    try {
      if (!ansiPrefix.empty()) stream.writeLine(ansiPrefix);
      if (drawThroughStream(console, glyphs, text, stream)) {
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
  console.setColors(console::kPlainColors);
  console.hideCursor();
  console.restoreScreen();
}

}  // namespace output
