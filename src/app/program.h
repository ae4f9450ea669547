// The program's one run: start-up, then the main loop until the user leaves.
#pragma once

#include "app/command_line.h"
#include "console/console.h"
#include "state/program_state.h"

namespace app {

// Runs to the end of the program; the caller then hands the last screen to the terminal.
// The exit status: 0, or 1 when the program ended because its datafile was missing or corrupt.
int runProgram(console::Console& console, state::ProgramState& st, const Options& options);

// One item of the main menu, run to completion.
void dispatch(console::Console& console, state::ProgramState& st);

}  // namespace app
