// How console colours are shown on a curses terminal, as pure functions of what it offers.
#pragma once

#include <string>

namespace console {

enum class ColorMode {
  monochrome,     // no colours: plain, bold and reverse
  eightColors,    // 8 base colours; bright foregrounds as bold (64 pairs)
  sixteenColors,  // the terminal's bright colours for foregrounds 8-15 (128 pairs)
};

ColorMode chooseColorMode(bool hasColors, int colors, int colorPairs);

// A console colour 0-7 (1 blue, 4 red) as a curses colour (1 red, 4 blue): the two
// orders are each other's bit reversal, so cyan and brown swap as well.
int cursesBaseColor(int consoleColor);

// How one cell looks, in the terminal's colour numbering (curses' and SGR's).
struct CellLook {
  int foreground = 0;  // 0-7, or 8-15 for the bright ones; 0 in monochrome
  int background = 0;  // 0-7; 0 in monochrome
  bool bold = false;
  bool reverse = false;
  bool blink = false;
  bool operator==(const CellLook&) const = default;
};

CellLook cellLook(ColorMode mode, int foreground, int background, bool blink);

}  // namespace console
