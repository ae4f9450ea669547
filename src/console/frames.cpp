#include "console/frames.h"

#include <array>
#include <string>

namespace console {
namespace {

struct BoxStyle {
  std::uint8_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};

// In the order of BoxLines.
constexpr std::array<BoxStyle, 5> kStyles = {{
    {218, 196, 191, 179, 192, 217},
    {201, 205, 187, 186, 200, 188},
    {214, 196, 183, 186, 211, 189},
    {213, 205, 184, 179, 212, 190},
    {' ', ' ', ' ', ' ', ' ', ' '},
}};

std::string repeated(std::uint8_t ch, int count) {
  return std::string(static_cast<std::size_t>(count > 0 ? count : 0), static_cast<char>(ch));
}

std::string one(std::uint8_t ch) {
  return std::string(1, static_cast<char>(ch));
}

void drawFrame(Canvas& console, int top) {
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

void drawScreenFrame(Canvas& console) {
  drawFrame(console, 1);
}

void drawLowerFrame(Canvas& console) {
  drawFrame(console, 14);
}

void drawBox(Canvas& console, const Box& box) {
  console.setColors(box.colors);
  const bool borderless = box.lines == BoxLines::none;
  const BoxStyle& chars = kStyles[static_cast<std::size_t>(box.lines)];
  const int inner = box.right - box.left - 1;
  std::string topPattern, bottomPattern, sidePattern;
  if (borderless) {
    topPattern = bottomPattern = sidePattern = repeated(' ', box.right - box.left);
  } else {
    topPattern = one(chars.topLeft) + repeated(chars.horizontal, inner) + one(chars.topRight);
    bottomPattern =
        one(chars.bottomLeft) + repeated(chars.horizontal, inner) + one(chars.bottomRight);
    sidePattern = box.fill ? one(chars.vertical) + repeated(' ', inner) + one(chars.vertical)
                           : one(chars.vertical);
  }
  console.placeCursor(box.top, box.left);
  console.printLine(topPattern);
  for (int row = box.top + 1; row < box.bottom; ++row) {
    console.placeCursor(row, box.left);
    console.printLine(sidePattern);
    if (!box.fill && !borderless) {
      console.placeCursor(row, box.right);
      console.printLine(one(chars.vertical));
    }
  }
  console.placeCursor(box.bottom, box.left);
  console.printLine(bottomPattern);
  console.setColors(console::kPlainColors);
  if (box.shadow) {
    console.setColors(0, 0);
    for (int row = box.top + 1; row <= box.bottom; ++row) {
      console.placeCursor(row, box.left - 1);
      console.printLine(one(219));
    }
    console.placeCursor(box.bottom + 1, box.left - 1);
    console.printLine(repeated(219, box.right - box.left + 2));
  }
}

}  // namespace console
