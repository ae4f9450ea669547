// "/CHK": every set record is verified at start-up, with a progress screen.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace app {

// True when all 54 records passed and a key was pressed; false after the corrupt-datafile
// screen and its key: the program ends.
bool runIntegrityTest(console::Console& console, state::ProgramState& st);

}  // namespace app
