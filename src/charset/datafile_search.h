// Where the datafile is looked for, and the screen shown when it is nowhere.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "state/program_state.h"

namespace charset {

// In order: the current folder, /KALIGRON, the folder in KALIGRON, the running program's
// folder, the installed data folder.
std::vector<std::string> datafileCandidates();

// The first candidate that names an existing file, or an empty text.
std::string firstExisting(const std::vector<std::string>& candidates);

// As locateDatafile, over these candidates.
bool locateDatafile(console::Console& console, state::ProgramState& st,
                    const std::vector<std::string>& candidates);

// The failure screen; returns after its key with the cursor on row 23.
void showMissingDatafile(console::Console& console, const state::ProgramState& st);

}  // namespace charset
