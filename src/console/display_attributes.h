// How console colours are shown on a terminal, as pure functions of what it offers.
#pragma once

#include <string>

namespace console {

enum class ColorMode {
  monochrome,     // no colours: plain, bold and reverse
  eightColors,    // 8 base colours; bright foregrounds as bold
  sixteenColors,  // the terminal's bright colours for foregrounds 8-15
};

// From the terminal's description: whether it has colours, how many, and how many combinations
// of foreground and background it shows at once. Eight colours need 64 combinations to show
// every foreground on every background, sixteen need 128.
ColorMode chooseColorMode(bool hasColors, int colors, int combinations);

// How one cell looks, in the terminal's colour numbering (SGR's: 1 red, 4 blue).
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
