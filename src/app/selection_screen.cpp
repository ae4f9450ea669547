#include "app/selection_screen.h"

#include <string>

#include "charset/datafile.h"
#include "charset/line_rules.h"
#include "charset/sample_grid.h"
#include "console/frames.h"
#include "console/keys.h"
#include "text/text_lines.h"

namespace app {
namespace {

constexpr int kRowsPerPage = 20;
constexpr int kPageCount = 3;
constexpr int kLastRowOfLastPage = state::kSetCount - (kPageCount - 1) * kRowsPerPage;  // 14

int highlightedSet(const SetListPosition& list) {
  return (list.page - 1) * kRowsPerPage + list.row;
}

// " 7  ", " 41 ", and four blanks past the last set.
std::string entryLabel(int set) {
  if (set > state::kSetCount) return "    ";
  std::string label(1, ' ');
  label += std::to_string(set);
  label.append(set < 10 ? 2 : 1, ' ');
  return label;
}

int nextPage(int page) {
  return page % kPageCount + 1;
}
int previousPage(int page) {
  return page == 1 ? kPageCount : page - 1;
}

void showMoreMark(console::Console& console) {
  console.placeCursor(22, 11);
  console.setColors(console::kPlainColors);
  console.printText("More ");
  console.setColors(console::kBlinkingColors);
  console.printLine(std::string(1, static_cast<char>(25)));
  console.setColors(console::kPlainColors);
}

class SelectionScreen {
 public:
  SelectionScreen(console::Console& console, const console::Palette& palette,
                  charset::Datafile& datafile, SetListPosition& list)
      : console_(console), palette_(palette), datafile_(datafile), list_(list) {}

  // True after Enter, false after Esc.
  bool run() {
    drawOpening();
    for (;;) {
      switch (console::keyCode(console_.nextKey())) {
        case -console::scan::down:
          moveDown();
          break;
        case -console::scan::up:
          moveUp();
          break;
        case -console::scan::pgDn:
          redrawAt(nextPage(list_.page), 1);
          break;
        case -console::scan::pgUp:
          redrawAt(previousPage(list_.page), 1);
          break;
        case -console::scan::home:
          redrawAt(1, 1);
          break;
        case -console::scan::end:
          moveToEnd();
          break;
        case console::ascii::enter:
          return true;
        case console::ascii::esc:
          return false;
        default:
          break;
      }
    }
  }

 private:
  void drawLabel(int row, console::ColorPair colors) {
    console_.setColors(colors);
    console_.placeCursor(row + 2, 4);
    console_.printLine(entryLabel((list_.page - 1) * kRowsPerPage + row));
  }
  void unhighlight() { drawLabel(list_.row, palette_.menuColors); }
  void highlight() { drawLabel(list_.row, palette_.menuBarColors); }

  // The page with its row highlighted.
  void drawList() {
    for (int row = 1; row <= kRowsPerPage; ++row) drawLabel(row, palette_.menuColors);
    highlight();
  }

  void drawSample() { drawSetSample(console_, palette_, datafile_, list_); }

  void drawOpening() {
    console_.setColors(palette_.bodyColors);
    console_.clearScreen();
    console::drawScreenFrame(console_);
    console::drawBox(console_, {.top = 2,
                                .bottom = 23,
                                .left = 2,
                                .right = 9,
                                .lines = console::BoxLines::doubleTopAndBottom,
                                .colors = palette_.menuColors,
                                .fill = true});
    console_.setColors(palette_.menuColors);
    console_.placeCursor(2, 3);
    console_.printLine("[Set]");
    console_.setColors(palette_.menuKeyColors);
    console_.placeCursor(2, 4);
    console_.printLine("Set");
    drawList();
    console_.hideCursor();
    drawSample();
  }

  void redrawAt(int page, int row) {
    list_ = {page, row};
    drawList();
    drawSample();
  }

  void moveDown() {
    if (highlightedSet(list_) == state::kSetCount) {
      redrawAt(1, 1);
      return;
    }
    unhighlight();
    if (++list_.row > kRowsPerPage) {
      list_ = {nextPage(list_.page), 1};
      drawList();
    }
    highlight();
    drawSample();
    if (list_.row == kRowsPerPage) showMoreMark(console_);
  }

  void moveUp() {
    unhighlight();
    if (--list_.row < 1) {
      list_ = {previousPage(list_.page), kRowsPerPage};
      drawList();
      if (list_.page == kPageCount) {
        unhighlight();
        list_.row = kLastRowOfLastPage;
      }
    }
    highlight();
    drawSample();
  }

  void moveToEnd() {
    list_.page = kPageCount;
    drawList();
    unhighlight();
    list_.row = kLastRowOfLastPage;
    highlight();
    drawSample();
  }

  console::Console& console_;
  const console::Palette& palette_;
  charset::Datafile& datafile_;
  SetListPosition& list_;
};

// The set chosen becomes current; the text starts over at the left edge.
void commit(charset::Datafile& datafile, const SetListPosition& list, state::TextLayout& text) {
  datafile.currentSet = highlightedSet(list);
  for (int& offset : text.offsets) offset = 0;
  for (int line = 1; line <= datafile.characterSet.maxLinesPerScreen; ++line) {
    charset::dropLeadingBlanks(text.lines(line));
  }
  charset::loadCharacterSet(datafile);
  text::cutText(datafile.characterSet, text);
}

}  // namespace

void drawSetSample(console::Console& console, const console::Palette& palette,
                   charset::Datafile& datafile, const SetListPosition& list) {
  datafile.currentSet = highlightedSet(list);
  console.setColors(console::kPlainColors);
  for (int row = 2; row <= 23; ++row) {
    console.placeCursor(row, 10);
    console.printLine(std::string(70, ' '));
  }
  charset::loadCharacterSet(datafile);
  const state::CharacterSet& set = datafile.characterSet;
  charset::drawSampleGrid(console, set);
  if (datafile.extraGlyphs.set == datafile.currentSet) {
    charset::drawExtraSample(console, charset::glyphLookupOf(datafile));
  }

  console.setColors(palette.bodyColors);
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

void selectCharacterSet(console::Console& console, const console::Palette& palette,
                        charset::Datafile& datafile, SetListPosition& list,
                        state::TextLayout& text) {
  const int setOnEntry = datafile.currentSet;
  if (SelectionScreen(console, palette, datafile, list).run()) {
    commit(datafile, list, text);
    return;
  }
  datafile.currentSet = setOnEntry;
  charset::loadCharacterSet(datafile);
}

}  // namespace app
