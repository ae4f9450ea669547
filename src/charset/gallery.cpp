#include "charset/gallery.h"

#include "charset/datafile_writer.h"
#include "charset/selection_screen.h"
#include "console/console_failure.h"
#include "console/cp437.h"
#include "console/memory_backend.h"

namespace charset {
namespace {

constexpr int kTop = 2, kBottom = 23, kLeft = 12;

}  // namespace

// Drawn on a console of its own by the selection screen's own code, then read back, so the
// page shows what the screen shows.
std::string sampleAsText(const state::CharacterSet& set) {
  console::MemoryBackend backend;
  console::Console screen(backend);
  std::string out;
  try {
    drawSampleGrid(screen, set);
  } catch (const console::ConsoleFailure& failure) {
    out = "  (the sample leaves the screen: " + std::string(failure.what()) + ")\n";
  }
  int used = kBottom;
  while (used >= kTop &&
         screen.screen().rowBytes(used).find_first_not_of(' ') == std::string::npos) {
    --used;
  }
  std::string text;
  for (int row = kTop; row <= used; ++row) {
    std::string line = screen.screen().rowBytes(row).substr(kLeft - 1);
    line.erase(line.find_last_not_of(' ') + 1);
    text += "  " + console::toUtf8(line) + "\n";
  }
  return text + out;
}

std::string galleryEntry(const FontSource& source, int setNumber, std::size_t recordSize) {
  const state::CharacterSet& set = source.set;
  std::string out = "Set " + std::to_string(setNumber) + "  " + source.name + "\n";
  out += "  " + sizeLine(setNumber, recordSize) + "; character size " +
         std::to_string(set.sizeRows) + " rows by " + std::to_string(set.sizeColumns) +
         " columns\n";
  out += "  maxCharsPerLine " + std::to_string(set.maxCharsPerLine) + ", maxLinesPerScreen " +
         std::to_string(set.maxLinesPerScreen) + "\n\n";
  out += sampleAsText(set);
  return out + "\n";
}

}  // namespace charset
