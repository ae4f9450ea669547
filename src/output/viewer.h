// Viewing the working file: plain text paged, .ANS through the ANSI console.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace output {

void viewWorkingFile(console::Console& console, state::ProgramState& st);

}  // namespace output
