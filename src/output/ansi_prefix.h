// The one colour sequence that opens an .ANS block.
#pragma once

#include <string>

#include "state/program_state.h"

namespace output {

// ansiPrefix: the one SGR sequence for outputForeground on outputBackground.
void buildAnsiPrefix(state::ProgramState& st);
// The same sequence for any foreground 0-31 on background 0-7.
std::string ansiPrefixFor(int foreground, int background);

}  // namespace output
