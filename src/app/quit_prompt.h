// The way out through the menu: "Exit to DOS (Y/n) ", or the quick exit without it.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace app {

// Asks "Exit to DOS (Y/n) " unless mode is 99. Returns true when the program is to end
// (the exit screen is drawn and the datafile closed); on "no" mode becomes -1.
bool quitPrompt(console::Console& console, state::ProgramState& st, int& mode);

}  // namespace app
