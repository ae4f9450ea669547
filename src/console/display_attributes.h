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

// How one cell looks, in curses terms but without curses types.
struct CellLook {
  int pair = 0;  // always 0 in monochrome
  bool bold = false;
  bool reverse = false;
  bool blink = false;
  bool operator==(const CellLook&) const = default;
};

CellLook cellLook(ColorMode mode, int foreground, int background, bool blink);

// The pairs a mode uses are 0 .. pairCount-1; pair 0 is light grey on black (the
// terminal's assumed default) and needs no init_pair.
int pairCount(ColorMode mode);

struct PairColors {
  int foreground = 0;  // curses colour numbers
  int background = 0;
  bool operator==(const PairColors&) const = default;
};

PairColors pairColors(ColorMode mode, int pair);

}  // namespace console
