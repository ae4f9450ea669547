// The main menu's "Preview": the whole text in big letters, then one key.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace text {

// The text with "Press Key " or the long-line error on row 25.
void previewText(console::Console& console, state::ProgramState& st);

}  // namespace text
