// Colour numbers of the console: 0-15 foregrounds (16-31 blinking), 0-7 backgrounds.
#pragma once

namespace console {

struct ColorPair {
  int foreground = 7;
  int background = 0;
  bool operator==(const ColorPair&) const = default;
};

// The console numbers its base colours black, blue, green, cyan, red, magenta, brown, grey;
// ANSI (SGR) and the terminal number them black, red, green, yellow, blue, magenta, cyan, white.
// Each order is the other's bit reversal, so this one swap turns either into the other.
constexpr int swapRedAndBlue(int baseColor) {
  const int c = baseColor & 7;
  return ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2);
}

}  // namespace console
