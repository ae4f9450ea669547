// The datafile of character sets: the channel kept open for the run, and the loading of one
// set by its fixed position.
#pragma once

#include "charset/datafile_error.h"
#include "state/program_state.h"

namespace charset {

// Opens datafilePath as the datafileChannel for the run; throws DatafileError when it cannot.
void openDatafile(state::ProgramState& st);
void closeDatafile(state::ProgramState& st);

// Reads set currentSet into the CharacterSet; throws DatafileError on a failed read.
void loadCharacterSet(state::ProgramState& st);

}  // namespace charset
