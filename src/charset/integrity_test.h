// "/CHK": every set record is verified at start-up, with a progress screen.
#pragma once

#include <cstdio>

#include "console/console.h"
#include "state/program_state.h"

namespace charset {

// True when all 54 records passed and a key was pressed; false after the corrupt-datafile
// screen and its key: the program ends.
bool runIntegrityTest(console::Console& console, state::ProgramState& st);

// The test of one record, set currentSet: the separator line stands before it, read through
// `testChannel`, and the set loads through the datafileChannel.
bool recordStands(std::FILE* testChannel, state::ProgramState& st);

}  // namespace charset
