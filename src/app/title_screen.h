// The first screen: the banner and the logo, until Enter or Esc.
#pragma once

#include "console/console.h"
#include "console/palette.h"

namespace app {

void showTitleScreen(console::Console& console, const console::Palette& palette);

}  // namespace app
