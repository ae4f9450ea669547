#include "output/fault_message.h"

#include "console/layout.h"

namespace output {
namespace {

constexpr std::string_view kHint = "Press <Esc> ";
constexpr int kMenuWidth = 78;         // columns 2-79, inside the frame
constexpr std::size_t kMenuText = 76;  // centred, it keeps a blank column at each side

std::string cut(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

}  // namespace

void waitForEsc(console::Console& console) {
  while (console.waitKey().number != console::ascii::esc) {
  }
}

void showFaultOnMenu(console::Console& console, const state::ProgramState& st,
                     const FileFault& fault) {
  const std::string text = cut(fault.message(), kMenuText - kHint.size() - 2) + ", ";
  const int length = static_cast<int>(text.size() + kHint.size());
  const int column = console::centredColumn(length);
  console.setColors(st.palette.bodyColors);
  console.beep();
  console.placeCursor(20, 2);
  console.printLine(console::blanks(kMenuWidth));
  console.placeCursor(20, column);
  console.printText(text);
  console.printText(kHint);
  const int hintColumn = column + static_cast<int>(text.size());
  console.setColors(st.palette.keyColors);
  console.placeCursor(20, hintColumn + 7);
  console.printLine("Esc");
  console.setColors(st.palette.bodyColors);
  console.placeCursor(20, column + length, console::Visibility::shown);
  waitForEsc(console);
  console.placeCursor(20, 2, console::Visibility::hidden);
  console.printLine(console::blanks(kMenuWidth));
}

void showFaultOnPicture(console::Console& console, const FileFault& fault) {
  // Laid out like the write's long-line message: the text, then the hint from column 66.
  constexpr std::size_t kTextWidth = 65;
  const std::string text = cut(fault.message(), kTextWidth - 2);
  console.setColors(7, 0);
  console.beep();
  console.placeCursor(25, 1, console::Visibility::shown);
  console.printText(console::blanks(80));
  console.placeCursor(25, 1);
  console.printText(text + console::blanks(static_cast<int>(kTextWidth - text.size())));
  console.printText(kHint);
  waitForEsc(console);
  console.hideCursor();
}

}  // namespace output
