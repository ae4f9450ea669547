// The character-set selection screen: the list of 54 sets with a live A-Z sample.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace charset {

void selectCharacterSet(console::Console& console, state::ProgramState& st);

}  // namespace charset
