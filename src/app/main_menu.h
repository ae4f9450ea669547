// The main-menu widget: eight items with hot letters and one shared number space for keys.
#pragma once

#include <array>
#include <string>

#include "console/console.h"
#include "state/program_state.h"

namespace app {

inline constexpr int kQuickExit = 99;

extern const std::array<std::string, 8> kMenuItems;

// Draws the menu over its box and returns the key number (13 or 27) once an item is chosen
// or Esc is pressed; sets menuSelection and menuPosition.
int MainMenu(console::Console& console, state::ProgramState& st);

// The full main-menu screen: frame, box, banner and working-file line.
void drawMainScreen(console::Console& console, const state::ProgramState& st);

}  // namespace app
