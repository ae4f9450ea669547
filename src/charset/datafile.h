// The datafile of character sets: the channel kept open for the run, and the loading of one
// set by its fixed position into the one set in memory.
#pragma once

#include <string>

#include "charset/datafile_error.h"
#include "state/character_set.h"
#include "state/open_file.h"

namespace charset {

struct Datafile {
  std::string path;                  // datafilePath, where the search found it
  state::OpenFile channel;           // datafileChannel, open from start-up to the end
  int currentSet = 1;                // the set in memory
  state::CharacterSet characterSet;  // overwritten by every load
};

// Opens the path as the channel for the run; throws DatafileError when it cannot.
void openDatafile(Datafile& datafile);
void closeDatafile(Datafile& datafile);

// Reads set currentSet into characterSet; throws DatafileError on a failed read, and the set
// in memory stays as it was.
void loadCharacterSet(Datafile& datafile);

}  // namespace charset
