#include "app/selection_screen.h"

#include <string>

#include "charset/datafile.h"
#include "charset/sample_grid.h"
#include "console/frames.h"
#include "console/keys.h"

namespace app {

using charset::loadCharacterSet;
namespace {

constexpr int kRowsPerPage = 20;
constexpr int kPageCount = 3;
constexpr int kLastRowOfLastPage = state::kSetCount - (kPageCount - 1) * kRowsPerPage;  // 14

int highlightedSet(const state::ProgramState& st) {
  return (st.listPage - 1) * kRowsPerPage + st.listRow;
}

// " 7  ", " 41 ", and four blanks past the last set.
std::string entryLabel(int set) {
  if (set > state::kSetCount) return "    ";
  std::string label(1, ' ');
  label += std::to_string(set);
  label.append(set < 10 ? 2 : 1, ' ');
  return label;
}

void drawLabel(console::Console& console, const state::ProgramState& st, int row,
               console::ColorPair colors) {
  console.setColors(colors);
  console.placeCursor(row + 2, 4);
  console.printLine(entryLabel((st.listPage - 1) * kRowsPerPage + row));
}

void unhighlight(console::Console& console, const state::ProgramState& st) {
  drawLabel(console, st, st.listRow, st.palette.menuColors);
}

void highlight(console::Console& console, const state::ProgramState& st) {
  drawLabel(console, st, st.listRow, st.palette.menuBarColors);
}

void showMoreMark(console::Console& console) {
  console.placeCursor(22, 11);
  console.setColors(7, 0);
  console.printText("More ");
  console.setColors(23, 0);
  console.printLine(std::string(1, static_cast<char>(25)));
  console.setColors(7, 0);
}

void drawOpening(console::Console& console, state::ProgramState& st) {
  const state::Palette& palette = st.palette;
  console.setColors(palette.bodyColors);
  console.clearScreen();
  console::drawScreenFrame(console);
  console::drawBox(console, {.top = 2,
                             .bottom = 23,
                             .left = 2,
                             .right = 9,
                             .lines = console::BoxLines::doubleTopAndBottom,
                             .colors = palette.menuColors,
                             .fill = true});
  console.setColors(palette.menuColors);
  console.placeCursor(2, 3);
  console.printLine("[Set]");
  console.setColors(palette.menuKeyColors);
  console.placeCursor(2, 4);
  console.printLine("Set");
  drawSetList(console, st);
  console.hideCursor();
  drawSetSample(console, st);
}

void redrawAt(console::Console& console, state::ProgramState& st, int page, int row) {
  st.listPage = page;
  st.listRow = row;
  drawSetList(console, st);
  drawSetSample(console, st);
}

int nextPage(int page) {
  return page % kPageCount + 1;
}
int previousPage(int page) {
  return page == 1 ? kPageCount : page - 1;
}

void moveDown(console::Console& console, state::ProgramState& st) {
  if (highlightedSet(st) == state::kSetCount) {
    redrawAt(console, st, 1, 1);
    return;
  }
  unhighlight(console, st);
  if (++st.listRow > kRowsPerPage) {
    st.listRow = 1;
    st.listPage = nextPage(st.listPage);
    drawSetList(console, st);
  }
  highlight(console, st);
  drawSetSample(console, st);
  if (st.listRow == kRowsPerPage) showMoreMark(console);
}

void moveUp(console::Console& console, state::ProgramState& st) {
  unhighlight(console, st);
  if (--st.listRow < 1) {
    st.listRow = kRowsPerPage;
    st.listPage = previousPage(st.listPage);
    drawSetList(console, st);
    if (st.listPage == kPageCount) {
      unhighlight(console, st);
      st.listRow = kLastRowOfLastPage;
    }
  }
  highlight(console, st);
  drawSetSample(console, st);
}

void moveToEnd(console::Console& console, state::ProgramState& st) {
  st.listPage = kPageCount;
  drawSetList(console, st);
  unhighlight(console, st);
  st.listRow = kLastRowOfLastPage;
  highlight(console, st);
  drawSetSample(console, st);
}

void commit(state::ProgramState& st) {
  st.currentSet = highlightedSet(st);
  for (int& offset : st.lineOffset) offset = 0;
  for (int line = 1; line <= st.characterSet.maxLinesPerScreen; ++line) {
    std::string& text = st.textLines(line);
    const std::size_t firstNonBlank = text.find_first_not_of(' ');
    text.erase(0, firstNonBlank == std::string::npos ? text.size() : firstNonBlank);
  }
  loadCharacterSet(st);
}

}  // namespace

void drawSetList(console::Console& console, const state::ProgramState& st) {
  for (int row = 1; row <= kRowsPerPage; ++row) drawLabel(console, st, row, st.palette.menuColors);
  highlight(console, st);
}

void drawSetSample(console::Console& console, state::ProgramState& st) {
  st.currentSet = highlightedSet(st);
  console.setColors(7, 0);
  for (int row = 2; row <= 23; ++row) {
    console.placeCursor(row, 10);
    console.printLine(std::string(70, ' '));
  }
  loadCharacterSet(st);
  const state::CharacterSet& set = st.characterSet;
  charset::drawSampleGrid(console, set);

  console.setColors(st.palette.bodyColors);
  console.placeCursor(24, 24);
  console.printText("Character size =");
  console.printNumber(set.sizeRows);
  console.printText("Rows by");
  console.printNumber(set.sizeColumns);
  console.printText("Columns");
  // A longer line of the set before must not leave its tail.
  console.printText(std::string(static_cast<std::size_t>(80 - console.cursorColumn()), ' '));
  console.placeCursor(25, 6);
  console.printText("[" + std::string(68, ' ') + "]");
  console.placeCursor(25, 12);
  console.printText("Max characters per line =");
  console.printNumber(set.maxCharsPerLine);
  console.printText("     Max lines per screen =");
  console.printNumber(set.maxLinesPerScreen);
  console.flushKeys();
}

void selectCharacterSet(console::Console& console, state::ProgramState& st) {
  const int setOnEntry = st.currentSet;
  drawOpening(console, st);
  for (;;) {
    switch (console::keyCode(console.nextKey())) {
      case -console::scan::down:
        moveDown(console, st);
        break;
      case -console::scan::up:
        moveUp(console, st);
        break;
      case -console::scan::pgDn:
        redrawAt(console, st, nextPage(st.listPage), 1);
        break;
      case -console::scan::pgUp:
        redrawAt(console, st, previousPage(st.listPage), 1);
        break;
      case -console::scan::home:
        redrawAt(console, st, 1, 1);
        break;
      case -console::scan::end:
        moveToEnd(console, st);
        break;
      case console::ascii::enter:
        commit(st);
        return;
      case console::ascii::esc:
        st.currentSet = setOnEntry;
        loadCharacterSet(st);
        return;
      default:
        break;
    }
  }
}

}  // namespace app
