// "Shell to DOS": the user's shell on the terminal, then back to the program.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace app {

// A shell that cannot start is reported on the main-menu screen, which stays (keepMenuScreen).
void shellToDos(console::Console& console, state::ProgramState& st);

}  // namespace app
