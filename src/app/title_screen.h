// The first screen: the banner and the logo, until Enter or Esc.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace app {

void showTitleScreen(console::Console& console, const state::ProgramState& st);

}  // namespace app
