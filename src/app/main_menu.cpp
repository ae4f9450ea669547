#include "app/main_menu.h"

#include "app/art.h"
#include "app/hot_key_help.h"
#include "console/frames.h"
#include "output/working_file_line.h"

namespace app {
namespace {

constexpr int kFirstItemRow = 4;
constexpr int kItemColumn = 29;
constexpr int kBoxTop = 2;
constexpr int kBoxLeft = 22;
constexpr char kHotLetters[] = "SECPWVDQ";

int itemRow(int item) {
  return kFirstItemRow + item - 1;
}

// The hot letter is the item's second character, except the D of "DOS" for item 7.
int hotLetterColumn(int item) {
  return item == 7 ? kItemColumn + 10 : kItemColumn + 1;
}

void drawItem(console::Console& console, const state::Palette& palette, int item) {
  console.setColors(palette.menuColors);
  console.placeCursor(itemRow(item), kItemColumn);
  console.printLine(kMenuItems[static_cast<std::size_t>(item - 1)]);
  console.setColors(palette.menuKeyColors);
  console.placeCursor(itemRow(item), hotLetterColumn(item));
  console.printLine(std::string(1, kHotLetters[item - 1]));
}

void drawItemIn(console::Console& console, console::ColorPair colors, int item) {
  console.setColors(colors);
  console.placeCursor(itemRow(item), kItemColumn);
  console.printLine(kMenuItems[static_cast<std::size_t>(item - 1)]);
}

}  // namespace

const std::array<std::string, 8> kMenuItems = {
    " Select Character Set ", " Enter/Edit Text      ", " Center/Tab Text      ",
    " Preview              ", " Write Text to File   ", " View Working File    ",
    " Shell to DOS         ", " Quit                 ",
};

void drawMainScreen(console::Console& console, const state::ProgramState& st) {
  const state::Palette& palette = st.palette;
  console.setColors(palette.bodyColors);
  console.clearScreen();
  console.setColors(palette.keyColors);
  console.placeCursor(24, 22, console::Visibility::hidden);
  console.printText(kBannerLine);
  output::showWorkingFileLine(console, st, st.workingFile);
  console.setColors(palette.bodyColors);
  console::drawScreenFrame(console);
  console::drawBox(console, {.top = kBoxTop,
                             .bottom = 13,
                             .left = kBoxLeft,
                             .right = 58,
                             .lines = console::BoxLines::doubleTopAndBottom,
                             .colors = palette.menuKeyColors,
                             .fill = true});
}

int MainMenu(console::Console& console, state::ProgramState& st) {
  const state::Palette& palette = st.palette;
  console.setColors(palette.menuColors);
  console.placeCursor(kBoxTop, kBoxLeft + 2);
  console.printText("[");
  console.printText("Main");
  console.printLine("]");
  console.setColors(palette.menuKeyColors);
  console.placeCursor(kBoxTop, kBoxLeft + 3);
  console.printLine("Main");

  for (int item = 1; item <= 8; ++item) drawItem(console, palette, item);
  int position = st.menuPosition;
  drawItemIn(console, palette.menuBarColors, position);

  bool picked = false;
  int chosen = 0;
  for (;;) {
    const console::Key key = console.nextKey();
    int number = console::keyNumber(key);
    const std::string text = console::upperCased(console::keyText(key));
    if (number == 59) hotKeyHelp(console);

    // One number space: ";" opens the help like F1, "-" leaves like Alt-X, "H" moves up.
    for (int item = 1; item <= 8; ++item) {
      if (text == std::string(1, kHotLetters[item - 1])) {
        number = 13;
        chosen = item;
        picked = true;
      }
    }
    if (text == "X") {
      number = 13;
      chosen = kQuickExit;
      picked = true;
    }
    if (number == 45) {
      number = 13;
      chosen = kQuickExit;
      picked = true;
    }
    if (number == 16) {
      number = 27;
      chosen = 8;
      picked = true;
    }
    if (number == 31) {
      number = 13;
      chosen = 5;
      picked = true;
    }

    if (number == 13 || number == 27) {
      drawItemIn(console, palette.menuColors, position);
      if (picked) position = chosen;
      st.menuPosition = position;
      st.menuSelection = position;
      return number;
    }
    if (number == 80 || number == 72) {
      drawItem(console, palette, position);
      position = number == 80 ? position % 8 + 1 : (position + 6) % 8 + 1;
      drawItemIn(console, palette.menuBarColors, position);
    }
  }
}

}  // namespace app
