// The screen shown when the datafile is nowhere, and the search at start-up that shows it.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "console/palette.h"

namespace app {

// The first of the candidates that exists (by default the program's own places to look).
// When there is none, shows the failure screen, waits for a key and gives an empty path: the
// program ends.
std::string locateDatafile(console::Console& console, const console::Palette& palette);
std::string locateDatafile(console::Console& console, const console::Palette& palette,
                           const std::vector<std::string>& candidates);

// The failure screen; returns after its key with the cursor on row 23.
void showMissingDatafile(console::Console& console, const console::Palette& palette);

}  // namespace app
