// The screen shown when the datafile is nowhere, and the search at start-up that shows it.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "state/program_state.h"

namespace app {

// Finds the datafile and sets datafilePath. When it is nowhere, shows the failure screen,
// waits for a key and returns false: the program ends.
bool locateDatafile(console::Console& console, state::ProgramState& st);
// As locateDatafile, over these candidates.
bool locateDatafile(console::Console& console, state::ProgramState& st,
                    const std::vector<std::string>& candidates);

// The failure screen; returns after its key with the cursor on row 23.
void showMissingDatafile(console::Console& console, const state::ProgramState& st);

}  // namespace app
