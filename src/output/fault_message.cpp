#include "output/fault_message.h"

#include "console/layout.h"
#include "console/prompt_text.h"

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

void showFaultOnMenu(console::Console& console, const console::Palette& palette,
                     const FileFault& fault) {
  showFaultOnMenu(console, palette, fault.message());
}

void showFaultOnMenu(console::Console& console, const console::Palette& palette,
                     std::string_view message) {
  // The text and its hint on row 20; a text too long for both goes on it alone, the hint
  // below it.
  const bool oneRow = message.size() + 2 + kHint.size() <= kMenuText;
  const std::string text =
      oneRow ? std::string(message) + ", " : cut(std::string(message), kMenuText);
  const int lastRow = oneRow ? 20 : 21;
  console.setColors(palette.bodyColors);
  console.beep();
  for (int row = 20; row <= lastRow; ++row) {
    console.placeCursor(row, 2);
    console.printLine(console::blanks(kMenuWidth));
  }
  const int length = static_cast<int>(oneRow ? text.size() + kHint.size() : text.size());
  const int column = console::centredColumn(length);
  console.placeCursor(20, column);
  console.printText(text);
  const int hintColumn = oneRow ? column + static_cast<int>(text.size())
                                : console::centredColumn(static_cast<int>(kHint.size()));
  console.placeCursor(lastRow, hintColumn);
  console.printText(kHint);
  console::markKeys(console, palette, {{lastRow, hintColumn + 7, "Esc"}});
  console.placeCursor(lastRow, hintColumn + static_cast<int>(kHint.size()),
                      console::Visibility::shown);
  waitForEsc(console);
  for (int row = 20; row <= lastRow; ++row) {
    console.placeCursor(row, 2, console::Visibility::hidden);
    console.printLine(console::blanks(kMenuWidth));
  }
}

void showFaultOnPicture(console::Console& console, const FileFault& fault) {
  // Laid out like the write's long-line message: the text, then the hint from column 66.
  constexpr std::size_t kTextWidth = 65;
  const std::string text = cut(fault.message(), kTextWidth - 2);
  console.setColors(console::kPlainColors);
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
