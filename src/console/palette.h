// The eleven colour pairs fixed at start-up: the colours every screen draws in, apart from the
// three fixed pairs of colors.h that look the same on every display.
#pragma once

#include "console/colors.h"

namespace console {

struct Palette {
  ColorPair bodyColors;
  ColorPair keyColors;
  ColorPair menuColors;
  ColorPair menuBarColors;
  ColorPair menuKeyColors;
  ColorPair accentColors;
  ColorPair logoColors;
  ColorPair versionColors;
  ColorPair titleKeyColors;
  ColorPair pickerColors;
  ColorPair pickerKeyColors;

  static Palette colour();
  static Palette monochrome();
};

inline Palette Palette::colour() {
  return Palette{{15, 1}, {14, 1}, {0, 3},  {15, 4}, {4, 3}, {2, 0},
                 {3, 0},  {15, 0}, {10, 1}, {4, 7},  {0, 7}};
}

inline Palette Palette::monochrome() {
  const ColorPair plain = kPlainColors;
  return Palette{plain, plain, plain, kReverseColors, plain, plain,
                 plain, plain, plain, plain,          plain};
}

}  // namespace console
