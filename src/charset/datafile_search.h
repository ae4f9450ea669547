// Where the datafile is looked for.
#pragma once

#include <string>
#include <vector>

namespace charset {

// In order: the current folder, /KALIGRON, the folder in KALIGRON, the running program's
// folder, the installed data folder.
std::vector<std::string> datafileCandidates();

// The first candidate that names an existing file, or an empty text.
std::string firstExisting(const std::vector<std::string>& candidates);

}  // namespace charset
