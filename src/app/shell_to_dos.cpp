#include "app/shell_to_dos.h"

#include "output/fault_message.h"

namespace app {

state::KeepMenuScreen shellToDos(console::Console& console, const console::Palette& palette) {
  console.saveScreen();
  console.setColors(console::kPlainColors);
  console.clearScreen();
  console.printLine("Enter 'EXIT' to return to Kaligron");
  // A shell that cannot start is a fault like the writer's: told on the menu, nothing lost.
  if (const std::optional<std::string> failure = console.runCommandShell()) {
    console.restoreScreen();
    output::showFaultOnMenu(console, palette, *failure);
    return state::KeepMenuScreen::keep;
  }
  return state::KeepMenuScreen::redraw;
}

}  // namespace app
