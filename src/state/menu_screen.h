// What an operation leaves of the main-menu screen (the main loop's keepMenuScreen).
#pragma once

namespace state {

enum class KeepMenuScreen {
  redraw = 0,  // the operation drew over it: the whole screen is drawn again
  keep = -1,   // it is intact: only the menu is drawn again
};

}  // namespace state
