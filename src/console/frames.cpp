// The shared furniture: the full-screen frame, the lower frame and boxes.
#include <array>
#include <string>

#include "console/console.h"

namespace console {
namespace {

struct BoxStyle {
  std::uint8_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};

constexpr std::array<BoxStyle, 5> kStyles = {{
    {218, 196, 191, 179, 192, 217},  // single
    {201, 205, 187, 186, 200, 188},  // double
    {214, 196, 183, 186, 211, 189},  // double sides, single top and bottom
    {213, 205, 184, 179, 212, 190},  // single sides, double top and bottom
    {' ', ' ', ' ', ' ', ' ', ' '},  // no border
}};

std::string repeated(std::uint8_t ch, int count) {
  return std::string(static_cast<std::size_t>(count > 0 ? count : 0), static_cast<char>(ch));
}

std::string one(std::uint8_t ch) {
  return std::string(1, static_cast<char>(ch));
}

void drawFrame(Console& console, int top) {
  const BoxStyle& single = kStyles[0];
  console.placeCursor(top, 1);
  console.printText(one(single.topLeft));
  console.printText(repeated(single.horizontal, 78));
  console.printLine(one(single.topRight));
  for (int row = top + 1; row < kRows; ++row) {
    console.placeCursor(row, 1);
    console.printText(one(single.vertical));
    console.placeCursor(row, kColumns);
    console.printText(one(single.vertical));
  }
  // Row 25 gets no line end: it must not scroll.
  console.placeCursor(kRows, 1);
  console.printText(one(single.bottomLeft));
  console.printText(repeated(single.horizontal, 78));
  console.printText(one(single.bottomRight));
}

}  // namespace

void Console::drawScreenFrame() {
  drawFrame(*this, 1);
}

void Console::drawLowerFrame() {
  drawFrame(*this, 14);
}

void Console::drawBox(int top, int bottom, int left, int right, int style, int foreground,
                      int background, int shadow, int fill) {
  setColors(foreground, background);
  const bool borderless = style < 1 || style > 4;
  const BoxStyle& chars = kStyles[borderless ? 4 : style - 1];
  const int inner = right - left - 1;
  std::string topPattern, bottomPattern, sidePattern;
  if (borderless) {
    topPattern = bottomPattern = sidePattern = repeated(' ', right - left);
  } else {
    topPattern = one(chars.topLeft) + repeated(chars.horizontal, inner) + one(chars.topRight);
    bottomPattern =
        one(chars.bottomLeft) + repeated(chars.horizontal, inner) + one(chars.bottomRight);
    sidePattern = fill == 1 ? one(chars.vertical) + repeated(' ', inner) + one(chars.vertical)
                            : one(chars.vertical);
  }
  placeCursor(top, left);
  printLine(topPattern);
  for (int row = top + 1; row < bottom; ++row) {
    placeCursor(row, left);
    printLine(sidePattern);
    if (fill != 1 && !borderless) {
      placeCursor(row, right);
      printLine(one(chars.vertical));
    }
  }
  placeCursor(bottom, left);
  printLine(bottomPattern);
  setColors(7, 0);
  if (shadow == 1) {
    setColors(0, 0);
    for (int row = top + 1; row <= bottom; ++row) {
      placeCursor(row, left - 1);
      printLine(one(219));
    }
    placeCursor(bottom + 1, left - 1);
    printLine(repeated(219, right - left + 2));
  }
}

}  // namespace console
