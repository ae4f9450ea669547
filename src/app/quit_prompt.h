// The way out through the menu: "Exit to DOS (Y/n) ", or the quick exit without it.
#pragma once

#include "console/console.h"
#include "console/palette.h"

namespace app {

enum class QuitMode {
  ask,        // Quit and Esc: "Exit to DOS (Y/n) "
  quickExit,  // Alt-X: the program ends without the question
};

// Asks "Exit to DOS (Y/n) " unless `mode` is the quick exit. True when the program is to end,
// with the exit screen drawn; false after "no", with the question erased and the menu intact.
bool quitPrompt(console::Console& console, const console::Palette& palette, QuitMode mode);

}  // namespace app
