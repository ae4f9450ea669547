// The line on the main-menu screen that names the working file.
#pragma once

#include <string>

#include "console/console.h"
#include "state/program_state.h"

namespace output {

void showWorkingFileLine(console::Console& console, const state::ProgramState& st,
                         const std::string& name);

}  // namespace output
