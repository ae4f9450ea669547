// The Center/Tab screen: lineOffset set by centring a line or moving it column by column.
#include "text/center_tab.h"

#include <algorithm>
#include <string>

#include "console/edit_field.h"
#include "console/frames.h"
#include "console/keys.h"
#include "console/layout.h"
#include "text/render.h"
#include "text/single_line.h"
#include "text/text_lines.h"

namespace text {
namespace {

constexpr int kEnter = 13, kEsc = 27, kF5 = -63, kF10 = -68;
// Move mode reads KeyNumbers, so "K", "M" and "<" share these with Left, Right and F2.
constexpr int kLeftNumber = 75, kRightNumber = 77, kF2Number = 60;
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

void printAt(console::Console& console, int row, int column, std::string_view text) {
  console.placeCursor(row, column);
  console.printLine(text);
}

void showOffset(console::Console& console, const state::ProgramState& st, int line) {
  console.setColors(0, 7);
  console.placeCursor(2, 1);
  console.printNumber(st.lineOffset(line), true);
  console.setColors(7, 0);
}

void drawWorkScreen(console::Console& console, const state::ProgramState& st) {
  console.setColors(7, 0);
  console.clearScreen();
  console.setColors(0, 7);
  printAt(console, 2, 1, " 0 ");
  console.setColors(st.palette.accentColors);
  printAt(console, 2, 40, std::string(1, kCentreMark));
  printAt(console, 3, 1, ruler());
  console.setColors(st.palette.bodyColors);
  console::drawLowerFrame(console);
  for (int row = 15; row <= 24; ++row) {
    console.placeCursor(row, 2);
    console.printText(console::blanks(78));
  }
  for (int i = 1; i <= shownLineCount(st); ++i) {
    const int row = kListTop + i - 1;
    console.setColors(0, 7);
    console.placeCursor(row, kListColumn);
    console.printText(console::blanks(charsPerLine(st.characterSet)));
    if (!st.textLines(i).empty()) {
      console.setColors(st.palette.bodyColors);
      console.printText(" Line");
      console.printNumber(i, true);
    }
    console.setColors(0, 7);
    printAt(console, row, kListColumn, st.textLines(i));
  }
  console.setColors(7, 0);
}

void blankLegendRows(console::Console& console, const state::ProgramState& st) {
  console.setColors(st.palette.bodyColors);
  for (int row : {16, 18, 20}) printAt(console, row, 10, console::blanks(30));
}

void centreLine(console::Console& console, state::ProgramState& st, int line) {
  st.lineOffset(line) = 0;
  clearLineArea(console);
  renderSingleLine(console, st, line);
  const int width = rightmostColumn(console);
  int offset = (80 - width) / 2;
  // Blank right parts of glyph rows may not fit at that offset; step back rather than lose
  // a glyph.
  const int fitting = glyphsThatFit(st, line, 0);
  while (offset > 0 && glyphsThatFit(st, line, offset) < fitting) --offset;
  st.lineOffset(line) = offset;
  clearLineArea(console);
  renderSingleLine(console, st, line);
}

// Right is refused when column 79 is taken, when the moved drawing would lose a glyph,
// or when the line would start beyond column 80.
bool mayMoveRight(const console::Console& console, const state::ProgramState& st, int line) {
  const int offset = st.lineOffset(line);
  if (offset >= 79 || !rightEdgeClear(console)) return false;
  return glyphsThatFit(st, line, offset + 1) >= glyphsThatFit(st, line, offset);
}

void moveLine(console::Console& console, state::ProgramState& st, int line) {
  blankLegendRows(console, st);
  console.placeCursor(16, 10);
  console.printText("<");
  console.printText(std::string(1, kArrowLeft));
  console.printText(" ");
  console.printText(std::string(1, kArrowRight));
  console.printLine(">.......move text");
  printAt(console, 18, 10, "<F2>........center");
  printAt(console, 20, 10, "<Return>....set position");
  console.setColors(st.palette.keyColors);
  printAt(console, 16, 11, std::string(1, kArrowLeft));
  printAt(console, 16, 13, std::string(1, kArrowRight));
  printAt(console, 18, 11, "F2");
  printAt(console, 20, 11, "Return");
  console.setColors(st.palette.bodyColors);
  clearLineArea(console);
  renderSingleLine(console, st, line);

  for (;;) {
    showOffset(console, st, line);
    int key = 0;
    do {
      key = console.waitKey().number;
    } while (key != kEnter && key != kEsc && key != kLeftNumber && key != kRightNumber &&
             key != kF2Number);
    int& offset = st.lineOffset(line);
    switch (key) {
      case kEnter:
      case kEsc:
        return;
      case kF2Number:
        centreLine(console, st, line);
        break;
      case kLeftNumber:
        if (offset <= 0) {
          offset = 0;
          break;
        }
        --offset;
        clearLineArea(console);
        renderSingleLine(console, st, line);
        break;
      default:
        if (!mayMoveRight(console, st, line)) break;
        ++offset;
        clearLineArea(console);
        renderSingleLine(console, st, line);
        break;
    }
  }
}

// The typed line number. The field is one column wide, so its numeric value is a digit's;
// anything else, and an empty field, give 0.
int lineNumberOf(const std::string& typed) {
  return typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9' ? typed[0] - '0' : 0;
}

enum class PromptResult { stay, preview, leave };

PromptResult prompt(console::Console& console, state::ProgramState& st, int& currentLine) {
  blankLegendRows(console, st);
  console.placeCursor(16, 10);
  console.printText("Line number to center/tab: ");
  const int inputColumn = console.cursorColumn();
  printAt(console, 18, 10, "<F5>.....Preview");
  printAt(console, 20, 10, "<F10>....Finish");
  console.setColors(st.palette.keyColors);
  printAt(console, 18, 11, "F5");
  printAt(console, 20, 11, "F10");
  console.setColors(st.palette.bodyColors);

  console.placeCursor(16, inputColumn);
  console.setColors(0, 7);
  static constexpr int kEndKeys[] = {kEnter, kEsc, kF5, kF10};
  // Alt-1 ... Alt-7 end the field as Enter, with the line to centre.
  const console::EditResult typed =
      console::EditField(console, st.editModes, "", inputColumn, inputColumn,
                         {.endKeys = kEndKeys,
                          .firstShortcut = console::scan::altDigit(1),
                          .lastShortcut = console::scan::altDigit(7)});

  if (const int n = typed.shortcut; n > 0) {
    // Alt-n takes any stored line, shown or not.
    if (!st.textLines(n).empty()) {
      currentLine = n;
      centreLine(console, st, n);
    }
    return PromptResult::stay;
  }
  if (typed.key == kF5) return PromptResult::preview;
  console.setColors(st.palette.bodyColors);
  if (typed.key == kF10 || typed.key == kEsc || typed.text == "0") return PromptResult::leave;
  const int n = lineNumberOf(typed.text);
  if (n < 1 || n > 9 || n > shownLineCount(st) || st.textLines(n).empty()) {
    return PromptResult::stay;
  }
  currentLine = n;
  moveLine(console, st, n);
  return PromptResult::stay;
}

}  // namespace

void centerText(console::Console& console, state::ProgramState& st) {
  for (int i = 1; i <= shownLineCount(st); ++i) {
    std::string& line = st.textLines(i);
    line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
    cutLine(st, i);
  }
  drawWorkScreen(console, st);
  int currentLine = 1;
  for (;;) {
    switch (prompt(console, st, currentLine)) {
      case PromptResult::stay:
        break;
      case PromptResult::preview:
        console.setColors(7, 0);
        renderText(console, st, RenderMode::preview);
        drawWorkScreen(console, st);
        renderSingleLine(console, st, currentLine);
        showOffset(console, st, currentLine);
        break;
      case PromptResult::leave:
        return;
    }
  }
}

}  // namespace text
