// Text placed on a screen: a piece at a given cell, and the hot keys of a prompt painted over
// its text in the key colours.
#pragma once

#include <initializer_list>
#include <string_view>

#include "console/canvas.h"
#include "console/palette.h"

namespace console {

// The text at row, column, the cursor left where printLine leaves it.
void printAt(Canvas& console, int row, int column, std::string_view text);

struct KeyMark {
  int row;
  int column;
  std::string_view text;
};

// Each mark in the key colours, then the body colours again.
void markKeys(Canvas& console, const Palette& palette, std::initializer_list<KeyMark> marks);

}  // namespace console
