// The main-menu widget: eight items with hot letters and one shared number space for keys.
#pragma once

#include <array>
#include <string_view>

#include "console/console.h"
#include "console/palette.h"

namespace app {

// The items in their order on the menu, and the quick exit, which leaves without the question.
enum class MenuItem {
  selectCharacterSet = 1,
  enterText,
  centerText,
  previewText,
  writeTextToFile,
  viewWorkingFile,
  shellToDos,
  quit,
  quickExit = 99,
};

inline constexpr int kMenuItemCount = 8;

struct MenuEntry {
  std::string_view label;
  char hotLetter;
};
// Item n at index n - 1.
extern const std::array<MenuEntry, kMenuItemCount> kMenuEntries;

// What the menu was left with: Enter or Esc (a KeyNumber), and the item chosen.
struct MenuChoice {
  int key = 0;
  MenuItem item = MenuItem::selectCharacterSet;
};

// Draws the menu over its box and returns once an item is chosen or Esc is pressed; the bar
// starts on `position` and is left on the item chosen. A function, though its name is written
// like a type's: it keeps the name the menu routine has always had.
MenuChoice MainMenu(console::Console& console, const console::Palette& palette, MenuItem& position);

// The full main-menu screen: frame, box, banner and working-file line.
void drawMainScreen(console::Console& console, const console::Palette& palette,
                    const std::string& workingFile);

}  // namespace app
