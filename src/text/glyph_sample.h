// The boxed sample letter of the text entry screen.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace text {

// Glyph g of the loaded set in a box near the top-left corner, "Set n" under it.
void drawGlyphSample(console::Console& console, state::ProgramState& st, int glyph);

}  // namespace text
