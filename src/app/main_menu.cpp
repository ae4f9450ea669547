#include "app/main_menu.h"

#include <optional>
#include <string>

#include "app/art.h"
#include "app/hot_key_help.h"
#include "console/frames.h"
#include "output/working_file_line.h"

namespace app {
namespace {

namespace scan = console::scan;
using console::ascii::enter;
using console::ascii::esc;

constexpr int kFirstItemRow = 4;
constexpr int kItemColumn = 29;
constexpr int kBoxTop = 2;
constexpr int kBoxLeft = 22;

int number(MenuItem item) {
  return static_cast<int>(item);
}

const MenuEntry& entryOf(MenuItem item) {
  return kMenuEntries[static_cast<std::size_t>(number(item) - 1)];
}

int itemRow(MenuItem item) {
  return kFirstItemRow + number(item) - 1;
}

// The hot letter is the first capital of its kind in the label: the D of "DOS" for the shell.
int hotLetterColumn(MenuItem item) {
  const MenuEntry& entry = entryOf(item);
  return kItemColumn + static_cast<int>(entry.label.find(entry.hotLetter));
}

void drawItem(console::Console& console, const console::Palette& palette, MenuItem item) {
  console.setColors(palette.menuColors);
  console.placeCursor(itemRow(item), kItemColumn);
  console.printLine(entryOf(item).label);
  console.setColors(palette.menuKeyColors);
  console.placeCursor(itemRow(item), hotLetterColumn(item));
  console.printLine(std::string(1, entryOf(item).hotLetter));
}

void drawItemIn(console::Console& console, console::ColorPair colors, MenuItem item) {
  console.setColors(colors);
  console.placeCursor(itemRow(item), kItemColumn);
  console.printLine(entryOf(item).label);
}

void drawTitle(console::Console& console, const console::Palette& palette) {
  console.setColors(palette.menuColors);
  console.placeCursor(kBoxTop, kBoxLeft + 2);
  console.printText("[");
  console.printText("Main");
  console.printLine("]");
  console.setColors(palette.menuKeyColors);
  console.placeCursor(kBoxTop, kBoxLeft + 3);
  console.printLine("Main");
}

// The keys that leave the menu. Ordinary and extended keys share one number space: "-" leaves
// at once like Alt-X, Ctrl-P asks to quit like Alt-Q, Ctrl-_ writes like Alt-S.
std::optional<MenuChoice> choiceOf(console::Key key, MenuItem position) {
  const int keyNumber = console::keyNumber(key);
  const std::string text = console::upperCased(console::keyText(key));
  for (int item = 1; item <= kMenuItemCount; ++item) {
    const MenuItem candidate = static_cast<MenuItem>(item);
    if (text == std::string(1, entryOf(candidate).hotLetter)) return MenuChoice{enter, candidate};
  }
  if (text == "X" || keyNumber == scan::altX) return MenuChoice{enter, MenuItem::quickExit};
  if (keyNumber == scan::altQ) return MenuChoice{esc, MenuItem::quit};
  if (keyNumber == scan::altS) return MenuChoice{enter, MenuItem::writeTextToFile};
  if (keyNumber == enter || keyNumber == esc) return MenuChoice{keyNumber, position};
  return std::nullopt;
}

}  // namespace

const std::array<MenuEntry, kMenuItemCount> kMenuEntries = {{
    {" Select Character Set ", 'S'},
    {" Enter/Edit Text      ", 'E'},
    {" Center/Tab Text      ", 'C'},
    {" Preview              ", 'P'},
    {" Write Text to File   ", 'W'},
    {" View Working File    ", 'V'},
    {" Shell to DOS         ", 'D'},
    {" Quit                 ", 'Q'},
}};

void drawMainScreen(console::Console& console, const console::Palette& palette,
                    const std::string& workingFile) {
  console.setColors(palette.bodyColors);
  console.clearScreen();
  console.setColors(palette.keyColors);
  console.placeCursor(24, 22, console::Visibility::hidden);
  console.printText(kBannerLine);
  output::showWorkingFileLine(console, palette, workingFile);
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

MenuChoice MainMenu(console::Console& console, const console::Palette& palette,
                    MenuItem& position) {
  drawTitle(console, palette);
  for (int item = 1; item <= kMenuItemCount; ++item) {
    drawItem(console, palette, static_cast<MenuItem>(item));
  }
  drawItemIn(console, palette.menuBarColors, position);
  for (;;) {
    const console::Key key = console.nextKey();
    const int keyNumber = console::keyNumber(key);
    if (keyNumber == scan::f1) hotKeyHelp(console);  // ";" too
    if (const std::optional<MenuChoice> choice = choiceOf(key, position)) {
      drawItemIn(console, palette.menuColors, position);
      position = choice->item;
      return *choice;
    }
    // "H" moves up like Up; "P" is a hot letter, so only Down moves down.
    if (keyNumber == scan::down || keyNumber == scan::up) {
      drawItem(console, palette, position);
      const int at = number(position);
      position = static_cast<MenuItem>(keyNumber == scan::down ? at % kMenuItemCount + 1
                                                               : (at + 6) % kMenuItemCount + 1);
      drawItemIn(console, palette.menuBarColors, position);
    }
  }
}

}  // namespace app
