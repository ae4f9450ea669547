#include "charset/gallery.h"

#include <array>

#include "charset/datafile_writer.h"
#include "console/cp437.h"

namespace charset {
namespace {

constexpr int kTop = 2, kBottom = 23, kLeft = 12, kWidth = 80;

}  // namespace

std::string sampleAsText(const state::CharacterSet& set) {
  std::array<std::string, kBottom - kTop + 1> canvas;
  canvas.fill(std::string(kWidth, ' '));
  int top = kTop;
  int glyph = 1;
  for (int gridRow = 1; gridRow <= set.sampleRows && glyph <= 26; ++gridRow) {
    int column = kLeft;
    for (int gridColumn = 1; gridColumn <= set.sampleColumns && glyph <= 26; ++gridColumn) {
      const state::Glyph& g = set.glyphs(glyph);
      for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
        const int row = top + k - 1;
        if (set.rowPresent(k) != 1 || row < kTop || row > kBottom) continue;
        const std::string& text = g.rows(k);
        for (std::size_t i = 0; i < text.size(); ++i) {
          const int at = column + static_cast<int>(i);
          if (at >= 1 && at <= kWidth)
            canvas[static_cast<std::size_t>(row - kTop)][static_cast<std::size_t>(at - 1)] =
                text[i];
        }
      }
      column += g.advance + set.charSpacing;
      ++glyph;
    }
    top += set.lineAdvance;
  }
  std::size_t used = canvas.size();
  while (used > 0 && canvas[used - 1].find_first_not_of(' ') == std::string::npos) --used;
  std::string out;
  for (std::size_t r = 0; r < used; ++r) {
    std::string line = canvas[r].substr(kLeft - 1);
    line.erase(line.find_last_not_of(' ') + 1);
    out += "  " + console::toUtf8(line) + "\n";
  }
  return out;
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
