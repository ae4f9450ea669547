// The colour picker for ANSI output, its prefix sequence and its preview.
#pragma once

#include <string>

#include "console/console.h"
#include "state/program_state.h"

namespace output {

// Rows 17-22: foreground and background by the arrows, F5 previews, Enter or F10 keeps the
// colours as ansiPrefix, Esc leaves ansiPrefix empty. The rows are blanked on the way out.
void chooseOutputColors(console::Console& console, state::ProgramState& st);

// ansiPrefix: the one SGR sequence for outputForeground on outputBackground.
void buildAnsiPrefix(state::ProgramState& st);
// The same sequence for any foreground 0-31 on background 0-7.
std::string ansiPrefixFor(int foreground, int background);

// The text in big letters through the ANSI console in ansiPrefix, one key, screen restored.
void previewAnsi(console::Console& console, state::ProgramState& st);

}  // namespace output
