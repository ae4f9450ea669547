#include "app/quit_prompt.h"

#include "app/exit_screen.h"
#include "console/layout.h"
#include "console/prompt_text.h"

namespace app {

using console::Visibility;

bool quitPrompt(console::Console& console, const console::Palette& palette, QuitMode mode) {
  if (mode == QuitMode::ask) {
    console.setColors(palette.bodyColors);
    console.placeCursor(18, 31, Visibility::shown);
    console.printText("Exit to DOS (Y/n) ");
    const int answerColumn = console.cursorColumn();
    console::markKeys(console, palette, {{18, 44, "Y"}, {18, 46, "n"}});
    console.placeCursor(18, answerColumn);
    console::KeyPress key;
    do {
      key = console.waitKey();
    } while (key.text != "Y" && key.text != "N" && key.number != console::ascii::enter &&
             key.number != console::ascii::esc);
    console.hideCursor();
    if (key.text == "N") {
      console.placeCursor(18, 31, Visibility::hidden);
      console.printLine(console::blanks(35));
      return false;
    }
  }
  showExitScreen(console, palette);
  console.setColors(console::kPlainColors);
  console.placeCursor(22, 1);
  console.printLine(" ");
  return true;
}

}  // namespace app
