// Display facts and the Palette, fixed once at start-up.
#pragma once

#include "app/command_line.h"
#include "app/program_state.h"
#include "console/console.h"

namespace app {

void detectDisplay(const console::Console& console, ProgramState& program, const Options& options);

}  // namespace app
