// The program's one run: start-up, then the main loop until the user leaves.
#pragma once

#include "app/command_line.h"
#include "app/program_state.h"
#include "console/console.h"
#include "state/menu_screen.h"

namespace app {

// Runs to the end of the program; the caller then hands the last screen to the terminal.
// The exit status: 0, or 1 when the program ended because its datafile was missing or corrupt.
int runProgram(console::Console& console, ProgramState& program, const Options& options);

// The item of menuSelection, run to completion; what it left of the main-menu screen.
state::KeepMenuScreen dispatch(console::Console& console, ProgramState& program);

}  // namespace app
