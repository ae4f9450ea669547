// Display facts and the Palette, fixed once at start-up.
#pragma once

#include "app/command_line.h"
#include "console/console.h"
#include "state/program_state.h"

namespace app {

void detectDisplay(const console::Console& console, state::ProgramState& st,
                   const Options& options);

}  // namespace app
