// The text entry screen: one field per text line the loaded set allows.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace text {

void enterText(console::Console& console, state::ProgramState& st);
// The estimated width in columns of the widest shown line.
int longestLineWidth(state::ProgramState& st);

}  // namespace text
