#include "output/view_display.h"

#include <algorithm>

#include "console/ansi_console.h"
#include "console/layout.h"
#include "output/view_file.h"

namespace output {
namespace {

using console::Visibility;

constexpr int kEnter = 13, kEsc = 27, kPgUp = 73, kPgDn = 81;
constexpr int kPageLines = 23;

int waitForOneOf(console::Console& console, std::initializer_list<int> numbers) {
  for (;;) {
    const int number = console.waitKey().number;
    if (std::find(numbers.begin(), numbers.end(), number) != numbers.end()) return number;
  }
}

void showStatusLine(console::Console& console, const state::ProgramState& st) {
  console.setColors(0, 7);
  console.placeCursor(25, 1);
  console.printText(console::blanks(80));
  console.placeCursor(25, 3);
  console.printText(st.workingFile);
}

void showLineCount(console::Console& console, std::int32_t lineCount) {
  // Counts of a million lines and more start further left, so "lines" still fits.
  const int width = static_cast<int>(std::to_string(lineCount).size()) + 2 + 5;
  console.placeCursor(25, std::min(68, 81 - width));
  console.printNumber(lineCount);
  console.printText("lines");
}

}  // namespace

void showPlainFile(console::Console& console, const state::ProgramState& st,
                   const std::filesystem::path& path, std::int32_t lineCount) {
  for (;;) {
    showStatusLine(console, st);
    showLineCount(console, lineCount);
    console.placeCursor(1, 1);
    console.setColors(7, 0);
    console.clearTextArea();

    int pageCounter = 1;
    bool prompted = false;
    bool stopped = false;
    {
      const state::OpenFile file = openForReading(path);
      LineReader reader(file.get(), false);
      while (const auto line = reader.nextLine()) {
        console.printLine(*line);
        if (++pageCounter <= kPageLines) continue;
        prompted = true;
        const int row = console.cursorRow();
        console.setColors(0, 7);
        console.placeCursor(25, 33, Visibility::shown);
        console.printText("<PgDn>  <Esc> ");
        const int key = waitForOneOf(console, {kEsc, kPgDn});
        console.placeCursor(row, 1, Visibility::hidden);
        pageCounter = 1;
        console.setColors(7, 0);
        if (key == kEsc) {
          stopped = true;
          break;
        }
      }
    }
    if (stopped) return;

    console.setColors(0, 7);
    if (prompted) {
      console.placeCursor(25, 33, Visibility::shown);
      console.printText("<PgUp>  <Esc> ");
    } else {
      console.placeCursor(25, 37, Visibility::shown);
      console.printText("<Esc> ");
    }
    const int key = waitForOneOf(console, {kEsc, kEnter, kPgUp});
    console.setColors(st.palette.bodyColors);
    if (key != kPgUp) {
      console.hideCursor();
      return;
    }
  }
}

void showAnsiFile(console::Console& console, const state::ProgramState& st,
                  const std::filesystem::path& path) {
  for (;;) {
    console.setColors(7, 0);
    console.clearScreen();
    {
      console::AnsiConsole stream(console);
      const state::OpenFile file = openForReading(path);
      LineReader reader(file.get(), true);
      while (const auto line = reader.nextLine()) stream.writeLine(*line);
    }
    showStatusLine(console, st);
    console.placeCursor(25, 33, Visibility::shown);
    console.printText("<PgUp>  <Esc> ");
    const int key = waitForOneOf(console, {kEsc, kPgUp, kEnter});
    console.setColors(7, 0);
    if (key != kPgUp) {
      console.hideCursor();
      return;
    }
  }
}

}  // namespace output
