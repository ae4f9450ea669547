// The last screen: the logo and the banner on black, left on the terminal at the end.
#pragma once

#include "console/console.h"
#include "console/palette.h"

namespace app {

void showExitScreen(console::Console& console, const console::Palette& palette);

}  // namespace app
