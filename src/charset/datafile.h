// The datafile of character sets: where it is, the channel kept open for the run, and the
// loading of one set by its fixed position.
#pragma once

#include <stdexcept>
#include <string>

#include "console/console.h"
#include "state/program_state.h"

namespace charset {

// A read that fails while a set is loaded: the file ends early, a field is not a number,
// or a value the program would use as an index or a length is out of its range.
class DatafileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Finds the datafile and sets datafilePath. When it is nowhere, shows the failure screen,
// waits for a key and returns false: the program ends.
bool locateDatafile(console::Console& console, state::ProgramState& st);

// Opens datafilePath as the datafileChannel for the run; throws DatafileError when it cannot.
void openDatafile(state::ProgramState& st);
void closeDatafile(state::ProgramState& st);

// Reads set currentSet into the CharacterSet; throws DatafileError on a failed read.
void loadCharacterSet(state::ProgramState& st);

}  // namespace charset
