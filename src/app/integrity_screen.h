// "/CHK": every set record is verified at start-up, with a progress screen.
#pragma once

#include <string>

#include "console/console.h"

namespace app {

// True when all 54 records of the datafile at `path` passed and a key was pressed; false after
// the corrupt-datafile screen and its key: the program ends. The file is closed again either
// way.
bool runIntegrityTest(console::Console& console, const std::string& path);

}  // namespace app
