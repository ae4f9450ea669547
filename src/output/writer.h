// Writing the rendered text to an .ANS or .ASC file, read back from the screen.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace output {

void writeTextToFile(console::Console& console, state::ProgramState& st);

}  // namespace output
