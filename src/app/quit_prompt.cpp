#include "app/quit_prompt.h"

#include "app/exit_screen.h"
#include "app/main_menu.h"
#include "charset/datafile.h"
#include "console/layout.h"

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

}  // namespace app
