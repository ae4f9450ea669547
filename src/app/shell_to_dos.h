// "Shell to DOS": the user's shell on the terminal, then back to the program.
#pragma once

#include "console/console.h"
#include "console/palette.h"
#include "state/menu_screen.h"

namespace app {

// A shell that cannot start is reported on the main-menu screen, which stays (keep); after a
// shell the whole screen is drawn again.
state::KeepMenuScreen shellToDos(console::Console& console, const console::Palette& palette);

}  // namespace app
