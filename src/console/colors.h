// Colour numbers of the console: 0-15 foregrounds (16-31 blinking), 0-7 backgrounds.
#pragma once

namespace console {

struct ColorPair {
  int foreground = 7;
  int background = 0;
  bool operator==(const ColorPair&) const = default;
};

// The three pairs that look the same on every display, whatever the Palette.
inline constexpr ColorPair kPlainColors{7, 0};    // grey on black: pictures, the DOS screen
inline constexpr ColorPair kReverseColors{0, 7};  // black on grey: bars, fields, the ruler
inline constexpr ColorPair kBlinkingColors{23,
                                           0};  // blinking grey on black: marks that call the eye

// The console numbers its base colours black, blue, green, cyan, red, magenta, brown, grey;
// ANSI (SGR) and the terminal number them black, red, green, yellow, blue, magenta, cyan, white.
// Each order is the other's bit reversal, so this one swap turns either into the other.
constexpr int swapRedAndBlue(int baseColor) {
  const int c = baseColor & 7;
  return ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2);
}

}  // namespace console
