#include "output/working_file_line.h"

#include "console/layout.h"

namespace output {

void showWorkingFileLine(console::Canvas& console, const console::Palette& palette,
                         const std::string& name) {
  console.setColors(palette.bodyColors);
  console.placeCursor(15, 2);
  console.printLine(console::blanks(77));
  const std::string label = "Working File: ";
  const std::string value = name.empty() ? " None " : " " + name + " ";
  const int column = console::centredColumn(static_cast<int>(label.size() + value.size()));
  console.placeCursor(15, column);
  console.printText(label);
  console.setColors(console::kReverseColors);
  console.printLine(value);
  console.setColors(console::kPlainColors);
}

}  // namespace output
