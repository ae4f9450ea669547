#include "app/shell_to_dos.h"

#include "output/fault_message.h"

namespace app {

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
