#include "app/missing_datafile_screen.h"

#include "charset/datafile_search.h"

namespace app {

void showMissingDatafile(console::Console& console, const console::Palette& palette) {
  console.setColors(palette.titleKeyColors);
  console.clearScreen();
  console.placeCursor(10, 14);
  console.printLine("Datafile '$SETDATA' is not in the current directory.");
  console.placeCursor(11, 14);
  console.printLine("or is not  available.  Check  .DOC  for information.");
  console.placeCursor(13, 30, console::Visibility::shown);
  console.printText("Press key to Exit ");
  console.flushKeys();
  console.waitKey();
  console.placeCursor(23, 1);
}

std::string locateDatafile(console::Console& console, const console::Palette& palette) {
  return locateDatafile(console, palette, charset::datafileCandidates());
}

std::string locateDatafile(console::Console& console, const console::Palette& palette,
                           const std::vector<std::string>& candidates) {
  std::string found = charset::firstExisting(candidates);
  if (found.empty()) showMissingDatafile(console, palette);
  return found;
}

}  // namespace app
