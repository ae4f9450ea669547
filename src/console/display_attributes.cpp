#include "console/display_attributes.h"

#include "console/colors.h"

namespace console {

ColorMode chooseColorMode(bool hasColors, int colors, int combinations) {
  if (!hasColors || colors < 8 || combinations < 64) return ColorMode::monochrome;
  if (colors >= 16 && combinations >= 128) return ColorMode::sixteenColors;
  return ColorMode::eightColors;
}

CellLook cellLook(ColorMode mode, int foreground, int background, bool blink) {
  const int fg = foreground & 15;
  const int bg = background & 7;
  CellLook look;
  look.blink = blink;
  switch (mode) {
    case ColorMode::monochrome:
      look.reverse = bg != 0;
      look.bold = fg >= 8;
      break;
    case ColorMode::eightColors:
      look.bold = fg >= 8;
      look.foreground = swapRedAndBlue(fg);
      look.background = swapRedAndBlue(bg);
      break;
    case ColorMode::sixteenColors:
      look.foreground = (fg & 8) + swapRedAndBlue(fg);
      look.background = swapRedAndBlue(bg);
      break;
  }
  return look;
}

}  // namespace console
