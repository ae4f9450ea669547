// The ways out of the program, and the shell that leaves it for a while.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace app {

// Asks "Exit to DOS (Y/n) " unless mode is 99. Returns true when the program is to end
// (the exit screen is drawn and the datafile closed); on "no" mode becomes -1.
bool quitPrompt(console::Console& console, state::ProgramState& st, int& mode);

void showExitScreen(console::Console& console, const state::ProgramState& st);

// A shell that cannot start is reported on the main-menu screen, which stays (keepMenuScreen).
void shellToDos(console::Console& console, state::ProgramState& st);

}  // namespace app
