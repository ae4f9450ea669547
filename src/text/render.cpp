#include "text/render.h"

#include <string_view>

#include "charset/glyph_drawer.h"
#include "console/console_failure.h"
#include "console/layout.h"
#include "text/text_lines.h"

namespace text {
namespace {

constexpr std::string_view kLongLineMessage =
    "Error: Long line(s), edit/adjust characters.                     Press <Esc> ";
static_assert(kLongLineMessage.size() == 77);

void drawLines(console::Console& console, const charset::GlyphLookup& glyphs,
               const state::TextLayout& text, bool& longLineFound) {
  const state::CharacterSet& set = glyphs.set();
  auto lines = layoutLinesOf(set, text);
  for (charset::LayoutLine& line : lines) line.text = shownPart(set, line.text);
  drawBigLetters(console, glyphs,
                 std::span(lines).first(static_cast<std::size_t>(shownLineCount(set))),
                 longLineFound);
}

void finish(console::Console& console, bool longLineFound, RenderMode mode) {
  if (mode == RenderMode::silent) return;
  if (longLineFound) {
    console.beep();
    console.setColors(console::kPlainColors);
    showLongLineMessage(console);
  } else if (mode == RenderMode::longLineCheck) {
    return;
  } else {
    showPressKeyBar(console);
  }
  console.flushKeys();
  console.waitKey();
  console.hideCursor();
  console.setColors(console::kPlainColors);
}

}  // namespace

void drawBigLetters(console::Canvas& console, const charset::GlyphLookup& glyphs,
                    std::span<const charset::LayoutLine> lines, bool& wrapped) {
  const state::CharacterSet& set = glyphs.set();
  charset::layoutLines(glyphs, lines, charset::LayoutLimits{},
                       [&](const charset::GlyphPlacement& at) {
                         if (at.afterWrap) wrapped = true;
                         charset::drawGlyph(console, set, *at.glyph, at.row, at.column);
                       });
}

void showLongLineMessage(console::Canvas& console) {
  console.placeCursor(25, 1, console::Visibility::shown);
  console.printText(kLongLineMessage);
}

void showPressKeyBar(console::Canvas& console) {
  console.setColors(console::kReverseColors);
  console.placeCursor(25, 1);
  console.printText(console::blanks(80));
  console.placeCursor(25, 35, console::Visibility::shown);
  console.printText("Press Key ");
}

bool renderText(console::Console& console, const charset::GlyphLookup& glyphs,
                const state::TextLayout& text, RenderMode mode) {
  bool longLineFound = false;
  console.setColors(console::kPlainColors);
  console.clearScreen();
  try {
    drawLines(console, glyphs, text, longLineFound);
    finish(console, longLineFound, mode);
  } catch (const console::ConsoleFailure&) {
    // The picture ran off the screen: say so in every mode, tell whether a line wrapped
    // before it, take a key already waiting, and leave the cursor shown.
    console.beep();
    showLongLineMessage(console);
    console.waitKey();
  }
  return longLineFound;
}

}  // namespace text
