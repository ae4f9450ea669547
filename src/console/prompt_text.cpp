#include "console/prompt_text.h"

namespace console {

void printAt(Canvas& console, int row, int column, std::string_view text) {
  console.placeCursor(row, column);
  console.printLine(text);
}

void markKeys(Canvas& console, const Palette& palette, std::initializer_list<KeyMark> marks) {
  console.setColors(palette.keyColors);
  for (const KeyMark& mark : marks) printAt(console, mark.row, mark.column, mark.text);
  console.setColors(palette.bodyColors);
}

}  // namespace console
