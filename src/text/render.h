// The one big-letter layout rule: TextLines drawn over the whole screen in the loaded set.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace text {

enum class RenderMode { preview, longLineCheck, silent };

void renderText(console::Console& console, state::ProgramState& st, RenderMode mode);

}  // namespace text
