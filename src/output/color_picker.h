// The colour picker for ANSI output, its prefix sequence and its preview.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace output {

void chooseOutputColors(console::Console& console, state::ProgramState& st);
void buildAnsiPrefix(state::ProgramState& st);
void previewAnsi(console::Console& console, state::ProgramState& st);

}  // namespace output
