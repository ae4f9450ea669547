// The datafile of character sets: where it is, the channel kept open for the run, and the
// loading of one set by its fixed position.
#pragma once

#include "charset/datafile_error.h"
#include "console/console.h"
#include "state/program_state.h"

namespace charset {

// Finds the datafile and sets datafilePath. When it is nowhere, shows the failure screen,
// waits for a key and returns false: the program ends.
bool locateDatafile(console::Console& console, state::ProgramState& st);

// Opens datafilePath as the datafileChannel for the run; throws DatafileError when it cannot.
void openDatafile(state::ProgramState& st);
void closeDatafile(state::ProgramState& st);

// Reads set currentSet into the CharacterSet; throws DatafileError on a failed read.
void loadCharacterSet(state::ProgramState& st);

}  // namespace charset
