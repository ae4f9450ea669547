#include "console/display_attributes.h"

namespace console {
namespace {

constexpr int kDefaultIndex = 7;  // (7,0): light grey on black

// Pair numbers are bg * width + fg with (7,0) and (0,0) swapped, so that (7,0) is pair 0.
int swapDefault(int index) {
  if (index == kDefaultIndex) return 0;
  if (index == 0) return kDefaultIndex;
  return index;
}

int pairWidth(ColorMode mode) {
  return mode == ColorMode::sixteenColors ? 16 : 8;
}

}  // namespace

ColorMode chooseColorMode(bool hasColors, int colors, int colorPairs) {
  if (!hasColors || colors < 8 || colorPairs < 64) return ColorMode::monochrome;
  if (colors >= 16 && colorPairs >= 128) return ColorMode::sixteenColors;
  return ColorMode::eightColors;
}

int cursesBaseColor(int consoleColor) {
  const int c = consoleColor & 7;
  return ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2);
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
      look.pair = swapDefault(bg * 8 + (fg & 7));
      break;
    case ColorMode::sixteenColors:
      look.pair = swapDefault(bg * 16 + fg);
      break;
  }
  return look;
}

int pairCount(ColorMode mode) {
  switch (mode) {
    case ColorMode::monochrome:
      return 0;
    case ColorMode::eightColors:
      return 64;
    case ColorMode::sixteenColors:
      return 128;
  }
  return 0;
}

PairColors pairColors(ColorMode mode, int pair) {
  if (mode == ColorMode::monochrome || pair < 0 || pair >= pairCount(mode)) return {};
  const int index = swapDefault(pair);
  const int width = pairWidth(mode);
  const int fg = index % width;
  const int bg = index / width;
  const int cursesFg = fg >= 8 ? 8 + cursesBaseColor(fg - 8) : cursesBaseColor(fg);
  return PairColors{cursesFg, cursesBaseColor(bg)};
}

}  // namespace console
