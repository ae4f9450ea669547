// The character-set selection screen: the list of 54 sets with a live A-Z sample.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace app {

void selectCharacterSet(console::Console& console, state::ProgramState& st);

// The list page listPage, with listRow highlighted.
void drawSetList(console::Console& console, const state::ProgramState& st);

// Loads the highlighted set and draws its A-Z sample and its sizes; keys typed meanwhile
// are dropped.
void drawSetSample(console::Console& console, state::ProgramState& st);

}  // namespace app
