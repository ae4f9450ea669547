// The page of hot keys, drawn over the main menu and taken away again.
#pragma once

#include "console/console.h"

namespace app {

void hotKeyHelp(console::Console& console);

}  // namespace app
