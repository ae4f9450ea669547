#include "fontkit/gallery.h"

#include <algorithm>

#include "charset/sample_grid.h"
#include "console/canvas.h"
#include "console/console_failure.h"
#include "console/cp437.h"
#include "fontkit/big_text.h"
#include "fontkit/datafile_writer.h"

namespace fontkit {
namespace {

constexpr int kTop = 2, kBottom = 23, kLeft = 12;
constexpr int kSampleWidth = 80 - kLeft + 1;
// The contact sheet's columns of sets, and the blanks between them.
constexpr int kSheetColumns = 3, kSheetGap = 4;

struct Sample {
  CellSheet sheet;      // rows 2 to the last used one, columns 12 to 80
  std::string failure;  // why the grid left the screen, if it did
};

// Drawn on a canvas of its own by the selection screen's own code, then read back, so the
// pictures show what the screen shows.
Sample drawSample(const state::CharacterSet& set) {
  console::Canvas screen;
  Sample sample;
  try {
    charset::drawSampleGrid(screen, set);
  } catch (const console::ConsoleFailure& failure) {
    sample.failure = "(the sample leaves the screen: " + std::string(failure.what()) + ")";
  }
  int used = kBottom;
  while (used >= kTop &&
         screen.screen().rowBytes(used).find_first_not_of(' ') == std::string::npos) {
    --used;
  }
  for (int row = kTop; row <= used; ++row) {
    sample.sheet.put(row - kTop, 0, screen.screen().rowBytes(row).substr(kLeft - 1));
  }
  return sample;
}

std::string extraCharactersDrawn(const FontSource& source) {
  std::string drawn;
  for (const auto& [character, glyph] : source.extraGlyphs) drawn += character;
  // The digits and punctuation in their order, then the lower case.
  const std::string order = std::string(kExtraCharacters) + std::string(state::kLowerCase);
  std::sort(drawn.begin(), drawn.end(),
            [&](char a, char b) { return order.find(a) < order.find(b); });
  return drawn;
}

// The extra glyphs the source draws, in lines as wide as the sample area.
CellSheet extrasSheet(const FontSource& source) {
  CellSheet sheet;
  drawBigParagraph(sheet, 0, 0, source, extraCharactersDrawn(source), kSampleWidth);
  return sheet;
}

std::string indented(const std::string& lines) {
  std::string out;
  for (std::size_t at = 0; at < lines.size();) {
    const std::size_t end = std::min(lines.find('\n', at), lines.size());
    out += "  " + lines.substr(at, end - at) + "\n";
    at = end + 1;
  }
  return out;
}

CellSheet contactPanel(const NumberedSource& entry) {
  const FontSource& source = *entry.source;
  CellSheet panel;
  panel.put(0, 0,
            std::to_string(entry.number) + "  " + source.name + "  (" +
                std::to_string(source.set.sizeRows) + " by " +
                std::to_string(source.set.sizeColumns) + ")",
            kYellow);
  const Sample sample = drawSample(source.set);
  panel.place(2, 0, sample.sheet);
  int row = 2 + sample.sheet.height();
  if (!sample.failure.empty()) panel.put(row++, 0, sample.failure, kCyan);
  if (!source.extraGlyphs.empty()) panel.place(row + 1, 0, extrasSheet(source));
  return panel;
}

}  // namespace

std::string sampleAsText(const state::CharacterSet& set) {
  const Sample sample = drawSample(set);
  std::string text = indented(sample.sheet.utf8());
  if (!sample.failure.empty()) text += "  " + sample.failure + "\n";
  return text;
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
  if (!source.extraGlyphs.empty()) out += "\n" + indented(extrasSheet(source).utf8());
  const std::string missing = missingExtraGlyphs(source);
  if (!missing.empty()) out += "\n  Digits and punctuation not drawn yet: " + missing + "\n";
  return out + "\n";
}

CellSheet contactSheet(const std::vector<NumberedSource>& sets) {
  CellSheet sheet;
  sheet.put(0, 0, "Kaligron character sets", kYellow);
  int top = 2;
  for (std::size_t first = 0; first < sets.size(); first += kSheetColumns) {
    int tallest = 0;
    for (std::size_t i = first; i < std::min(sets.size(), first + kSheetColumns); ++i) {
      const CellSheet panel = contactPanel(sets[i]);
      sheet.place(top, static_cast<int>(i - first) * (kSampleWidth + kSheetGap), panel);
      tallest = std::max(tallest, panel.height());
    }
    top += tallest + 2;
  }
  return sheet;
}

}  // namespace fontkit
