// The colour picker for ANSI output.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace output {

// Rows 17-22: foreground and background by the arrows, F5 previews, Enter or F10 keeps the
// colours as ansiPrefix, Esc leaves ansiPrefix empty. The rows are blanked on the way out.
void chooseOutputColors(console::Console& console, state::ProgramState& st);

}  // namespace output
