// The Center/Tab screen: a line's offset set by centring a line or moving it column by column.
#include "text/center_tab.h"

#include <algorithm>
#include <string>

#include "charset/line_rules.h"
#include "console/frames.h"
#include "console/keys.h"
#include "console/layout.h"
#include "console/prompt_text.h"
#include "text/render.h"
#include "text/single_line.h"
#include "text/text_lines.h"

namespace text {
namespace {

using console::printAt;

namespace scan = console::scan;
using console::ascii::enter;
using console::ascii::esc;

constexpr char kCentreMark = '\xB3', kCross = '\xC5', kDownTee = '\xC2';
constexpr char kArrowRight = '\x1A', kArrowLeft = '\x1B';
constexpr int kListTop = 16, kListColumn = 45;

std::string ruler() {
  std::string ruler(80, kDownTee);
  ruler[0] = '0';
  for (int tens = 1; tens <= 8; ++tens) {
    ruler[static_cast<std::size_t>(tens * 10 - 1)] = static_cast<char>('0' + tens);
    ruler[static_cast<std::size_t>(tens * 10 - 6)] = kCross;
  }
  return ruler;
}

// The typed line number. The field is one column wide, so its numeric value is a digit's;
// anything else, and an empty field, give 0.
int lineNumberOf(const std::string& typed) {
  return typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9' ? typed[0] - '0' : 0;
}

enum class PromptResult { stay, preview, leave };

class CenterTabScreen {
 public:
  CenterTabScreen(console::Console& console, const console::Palette& palette,
                  console::EditModes& modes, const charset::GlyphLookup& glyphs,
                  state::TextLayout& text)
      : console_(console),
        palette_(palette),
        modes_(modes),
        glyphs_(glyphs),
        set_(glyphs.set()),
        text_(text) {}

  void run() {
    for (int i = 1; i <= shownLineCount(set_); ++i) {
      charset::dropLeadingBlanks(text_.lines(i));
    }
    drawWorkScreen();
    for (;;) {
      switch (prompt()) {
        case PromptResult::stay:
          break;
        case PromptResult::preview:
          console_.setColors(console::kPlainColors);
          renderText(console_, glyphs_, text_, RenderMode::preview);
          drawWorkScreen();
          drawLine(currentLine_);
          showOffset(currentLine_);
          break;
        case PromptResult::leave:
          return;
      }
    }
  }

 private:
  void drawLine(int line) {
    renderSingleLine(console_, glyphs_, text_.lines(line), text_.offsets(line));
  }

  int glyphsThatFitAt(int line, int offset) const {
    return glyphsThatFit(glyphs_, text_.lines(line), offset);
  }

  void showOffset(int line) {
    console_.setColors(console::kReverseColors);
    console_.placeCursor(2, 1);
    console_.printNumber(text_.offsets(line), true);
    console_.setColors(console::kPlainColors);
  }

  void drawWorkScreen() {
    console_.setColors(console::kPlainColors);
    console_.clearScreen();
    console_.setColors(console::kReverseColors);
    printAt(console_, 2, 1, " 0 ");
    console_.setColors(palette_.accentColors);
    printAt(console_, 2, 40, std::string(1, kCentreMark));
    printAt(console_, 3, 1, ruler());
    console_.setColors(palette_.bodyColors);
    console::drawLowerFrame(console_);
    for (int row = 15; row <= 24; ++row) {
      console_.placeCursor(row, 2);
      console_.printText(console::blanks(78));
    }
    for (int i = 1; i <= shownLineCount(set_); ++i) {
      const int row = kListTop + i - 1;
      console_.setColors(console::kReverseColors);
      console_.placeCursor(row, kListColumn);
      console_.printText(console::blanks(charsPerLine(set_)));
      if (!text_.lines(i).empty()) {
        console_.setColors(palette_.bodyColors);
        console_.printText(" Line");
        console_.printNumber(i, true);
      }
      console_.setColors(console::kReverseColors);
      printAt(console_, row, kListColumn, text_.lines(i));
    }
    console_.setColors(console::kPlainColors);
  }

  void blankLegendRows() {
    console_.setColors(palette_.bodyColors);
    for (int row : {16, 18, 20}) printAt(console_, row, 10, console::blanks(30));
  }

  void centreLine(int line) {
    text_.offsets(line) = 0;
    clearLineArea(console_);
    drawLine(line);
    // The width read back from the screen.
    const int width = rightmostColumn(console_);
    text_.offsets(line) =
        static_cast<int>(charset::centredOffset(glyphs_, text_.lines(line), width, 80));
    clearLineArea(console_);
    drawLine(line);
  }

  // Right is refused when column 79 is taken, when the moved drawing would lose a glyph,
  // or when the line would start beyond column 80.
  bool mayMoveRight(int line) const {
    const int offset = text_.offsets(line);
    if (offset >= 79 || !rightEdgeClear(console_)) return false;
    return glyphsThatFitAt(line, offset + 1) >= glyphsThatFitAt(line, offset);
  }

  void drawMoveLegend() {
    blankLegendRows();
    console_.placeCursor(16, 10);
    console_.printText("<");
    console_.printText(std::string(1, kArrowLeft));
    console_.printText(" ");
    console_.printText(std::string(1, kArrowRight));
    console_.printLine(">.......move text");
    printAt(console_, 18, 10, "<F2>........center");
    printAt(console_, 20, 10, "<Return>....set position");
    console::markKeys(console_, palette_,
                      {{16, 11, std::string(1, kArrowLeft)},
                       {16, 13, std::string(1, kArrowRight)},
                       {18, 11, "F2"},
                       {20, 11, "Return"}});
  }

  // Move mode reads keyNumber values, so "K", "M" and "<" act as Left, Right and F2.
  void moveLine(int line) {
    drawMoveLegend();
    clearLineArea(console_);
    drawLine(line);
    for (;;) {
      showOffset(line);
      int key = 0;
      do {
        key = console_.waitKey().number;
      } while (key != enter && key != esc && key != scan::left && key != scan::right &&
               key != scan::f2);
      int& offset = text_.offsets(line);
      if (key == enter || key == esc) return;
      if (key == scan::f2) {
        centreLine(line);
      } else if (key == scan::left) {
        if (offset <= 0) {
          offset = 0;
          continue;
        }
        --offset;
        clearLineArea(console_);
        drawLine(line);
      } else if (mayMoveRight(line)) {
        ++offset;
        clearLineArea(console_);
        drawLine(line);
      }
    }
  }

  void drawPromptLegend() {
    printAt(console_, 18, 10, "<F5>.....Preview");
    printAt(console_, 20, 10, "<F10>....Finish");
    console::markKeys(console_, palette_, {{18, 11, "F5"}, {20, 11, "F10"}});
  }

  PromptResult prompt() {
    blankLegendRows();
    console_.placeCursor(16, 10);
    console_.printText("Line number to center/tab: ");
    const int inputColumn = console_.cursorColumn();
    drawPromptLegend();
    console_.placeCursor(16, inputColumn);
    console_.setColors(console::kReverseColors);
    static constexpr int kEndKeys[] = {enter, esc, console::extendedKeyCode(scan::f5),
                                       console::extendedKeyCode(scan::f10)};
    // Alt-1 ... Alt-7 end the field as Enter, with the line to centre.
    const console::EditResult typed =
        console::EditField(console_, modes_, "", inputColumn, inputColumn,
                           {.endKeys = kEndKeys,
                            .firstShortcut = scan::altDigit(1),
                            .lastShortcut = scan::altDigit(7)});
    if (const int n = typed.shortcut; n > 0) {
      // Alt-n takes any stored line, shown or not.
      if (!text_.lines(n).empty()) {
        currentLine_ = n;
        centreLine(n);
      }
      return PromptResult::stay;
    }
    if (typed.key == console::extendedKeyCode(scan::f5)) return PromptResult::preview;
    console_.setColors(palette_.bodyColors);
    if (typed.key == console::extendedKeyCode(scan::f10) || typed.key == esc || typed.text == "0") {
      return PromptResult::leave;
    }
    const int n = lineNumberOf(typed.text);
    if (n < 1 || n > shownLineCount(set_) || text_.lines(n).empty()) {
      return PromptResult::stay;
    }
    currentLine_ = n;
    moveLine(n);
    return PromptResult::stay;
  }

  console::Console& console_;
  const console::Palette& palette_;
  console::EditModes& modes_;
  const charset::GlyphLookup& glyphs_;
  const state::CharacterSet& set_;
  state::TextLayout& text_;
  int currentLine_ = 1;
};

}  // namespace

void centerText(console::Console& console, const console::Palette& palette,
                console::EditModes& modes, const charset::GlyphLookup& glyphs,
                state::TextLayout& text) {
  CenterTabScreen(console, palette, modes, glyphs, text).run();
}

}  // namespace text
