#include "app/integrity_screen.h"

#include <string>

#include "charset/datafile.h"
#include "charset/datafile_check.h"
#include "charset/set_offsets.h"
#include "console/frames.h"

namespace app {
namespace {

struct PercentPlace {
  int row;
  int column;
};

PercentPlace drawProgressScreen(console::Console& console) {
  console.setColors(console::kPlainColors);
  console.clearScreen();
  console::drawBox(
      console, {.top = 5, .bottom = 20, .left = 10, .right = 70, .colors = console::kPlainColors});
  console.placeCursor(10, 22, console::Visibility::hidden);
  console.printText("Testing datafile integrity");
  console.setColors(console::kBlinkingColors);
  console.printText(".... ");
  const PercentPlace place{console.cursorRow(), console.cursorColumn()};
  console.setColors(console::kPlainColors);
  console.placeCursor(12, 26);
  console.printLine(std::string(27, static_cast<char>(176)));
  return place;
}

// Walks all 54 records; false at the first one that fails.
bool testRecords(console::Console& console, const std::string& path, PercentPlace percent) {
  int barColumn = 26;
  bool secondOfPair = false;  // the bar gains one cell every two sets
  const charset::RecordProgress progress{
      .testing =
          [&](int set) {
            console.placeCursor(14, 36);
            console.printNumber(charset::setPosition(set), true);
          },
      .stood =
          [&](int set) {
            console.placeCursor(percent.row, percent.column);
            console.printText(std::to_string(set * 37 / 20) + "%");
            console.placeCursor(12, barColumn);
            console.printLine(std::string(1, static_cast<char>(219)));
            if (secondOfPair) ++barColumn;
            secondOfPair = !secondOfPair;
          },
  };
  try {
    return !charset::checkRecords(path, progress);
  } catch (const charset::DatafileError&) {
    return false;
  }
}

void showCorrupt(console::Console& console) {
  console.placeCursor(12, 24);
  console.printLine("The datafile '$SETDATA' is corrupt.");
  console.placeCursor(14, 31, console::Visibility::shown);
  console.printText("Press key to exit. ");
  console.waitKey();  // keys typed before count: no flush here
  console.placeCursor(23, 1);
}

}  // namespace

bool runIntegrityTest(console::Console& console, const std::string& path) {
  const PercentPlace percent = drawProgressScreen(console);
  if (!testRecords(console, path, percent)) {
    showCorrupt(console);
    return false;
  }
  console.placeCursor(percent.row, percent.column - 5);
  console.printLine("     100%");
  console.placeCursor(14, 29, console::Visibility::shown);
  console.printText("Complete - Press key ");
  console.waitKey();
  console.hideCursor();
  return true;
}

}  // namespace app
