#include "app/leaving.h"

#include "app/art.h"
#include "app/main_menu.h"
#include "charset/datafile.h"
#include "console/layout.h"
#include "output/fault_message.h"

namespace app {

using console::Visibility;

bool quitPrompt(console::Console& console, state::ProgramState& st, int& mode) {
  if (mode != kQuickExit) {
    const state::Palette& palette = st.palette;
    console.setColors(palette.bodyColors);
    console.placeCursor(18, 31, Visibility::shown);
    console.printText("Exit to DOS (Y/n) ");
    const int answerColumn = console.cursorColumn();
    console.setColors(palette.keyColors);
    console.placeCursor(18, 44);
    console.printLine("Y");
    console.placeCursor(18, 46);
    console.printLine("n");
    console.setColors(palette.bodyColors);
    console.placeCursor(18, answerColumn);
    console::KeyPress key;
    do {
      key = console.waitKey();
    } while (key.text != "Y" && key.text != "N" && key.number != 13 && key.number != 27);
    console.hideCursor();
    if (key.text == "N") {
      console.placeCursor(18, 31, Visibility::hidden);
      console.printLine(console::blanks(35));
      mode = -1;
      return false;
    }
  }
  showExitScreen(console, st);
  console.setColors(7, 0);
  console.placeCursor(22, 1);
  console.printLine(" ");
  charset::closeDatafile(st);
  return true;
}

void showExitScreen(console::Console& console, const state::ProgramState& st) {
  const state::Palette& palette = st.palette;
  console.setColors(7, 0);
  console.clearScreen();
  console.hideCursor();
  console.setColors(palette.logoColors);
  for (int i = 0; i < static_cast<int>(kExitLogo.size()); ++i) {
    console.placeCursor(7 + i, 12);
    console.printLine(cp437(kExitLogo[static_cast<std::size_t>(i)]));
  }
  console.setColors(palette.accentColors);
  console.placeCursor(5, 22);
  console.printLine(kBannerLine);
  console.setColors(palette.versionColors);
  console.placeCursor(5, 32);
  console.printLine(kVersion);
}

void shellToDos(console::Console& console, state::ProgramState& st) {
  console.saveScreen();
  console.setColors(7, 0);
  console.clearScreen();
  console.printLine("Enter 'EXIT' to return to Kaligron");
  // A shell that cannot start is a fault like the writer's: told on the menu, nothing lost.
  if (const std::optional<std::string> failure = console.runCommandShell()) {
    console.restoreScreen();
    output::showFaultOnMenu(console, st, *failure);
    st.keepMenuScreen = -1;
  }
}

}  // namespace app
