// The Center/Tab screen: lineOffset set by centring or by moving a line column by column.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace text {

void centerText(console::Console& console, state::ProgramState& st);

}  // namespace text
