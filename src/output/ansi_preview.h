// The colour picker's F5: the text drawn through the ANSI console in the chosen colours.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace output {

// The text in big letters through the ANSI console in ansiPrefix, one key, screen restored.
void previewAnsi(console::Console& console, state::ProgramState& st);

}  // namespace output
