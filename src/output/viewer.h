// Viewing the working file: plain text paged, .ANS through the ANSI console.
#pragma once

#include "console/console.h"
#include "console/edit_field.h"
#include "console/palette.h"
#include "output/working_file_line.h"
#include "state/menu_screen.h"

namespace output {

// Asks for the name (the working file's offered); a file found becomes the working file.
// keep when the main-menu screen is still there.
state::KeepMenuScreen viewWorkingFile(console::Console& console, const console::Palette& palette,
                                      console::EditModes& modes, WorkingFile& workingFile);

}  // namespace output
