/*
 * Draws and measures text in a set's big glyphs. `layOut` walks the text once for both uses, so a
 * measured width agrees with what drawing covers; `lines` breaks a paragraph by measuring
 * candidate lines, and `drawBigParagraph` draws the results one below another. `glyphFor` picks
 * the glyph for every character on all of these paths.
 */
#include "fontkit/big_text.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace fontkit {
namespace {

// Draws or only measures.
int layOut(CellSheet* sheet, int top, int left, const FontSource& source, std::string_view text,
           std::uint8_t colour) {
  // `column` is where the next glyph starts, while `right` is the farthest edge reached so far.
  // Two glyphs 6 wide with advance 6 and spacing 1 start at 0 and 7 and cover 13 columns, not 14:
  // the spacing after the last glyph does not count.
  const state::CharacterSet& set = source.set;
  int column = left, right = left;
  for (char character : text) {
    const state::Glyph& glyph = glyphFor(source, character);
    for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
      // A row that is not present is skipped but keeps its place, because the sheet row comes from
      // `k`.
      if (set.rowPresent(k) != 1) continue;
      if (sheet) sheet->put(top + k - 1, column, glyph.rows(k), colour);
      right = std::max(right, column + static_cast<int>(glyph.rows(k).size()));
    }
    column += glyph.advance + set.charSpacing;
  }
  return right - left;
}

// The text broken into lines of at most `width` columns.
std::vector<std::string> lines(const FontSource& source, std::string_view text, int width) {
  std::vector<std::string> result;
  std::string line;
  const auto fits = [&](const std::string& candidate) {
    return bigTextWidth(source, candidate) <= width;
  };
  // Extraction splits at any whitespace, so line breaks and runs of blanks in the text do not
  // survive.
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) {
    if (!line.empty() && fits(line + " " + word)) {
      line += " " + word;
      continue;
    }
    if (!line.empty()) result.push_back(line);
    line.clear();
    for (char character : word) {
      // A word that fits passes through here whole. The test for an empty line lets a single glyph
      // wider than `width` stand on a line of its own, instead of pushing empty lines.
      if (!line.empty() && !fits(line + character)) {
        result.push_back(line);
        line.clear();
      }
      line += character;
    }
  }
  if (!line.empty()) result.push_back(line);
  return result;
}

}  // namespace

const state::Glyph& glyphFor(const FontSource& source, char character) {
  // Glyphs count from 1, so 'A' is 1 and 'Z' is 26. Capitals are settled first; an extra glyph
  // stored for one would not be used.
  if (character >= 'A' && character <= 'Z') return source.set.glyphs(character - 'A' + 1);
  const auto extra = source.extraGlyphs.find(character);
  if (extra != source.extraGlyphs.end()) return extra->second;
  // A set without its own a-z draws them as capitals, as the program does.
  if (state::isLowerCase(character)) return source.set.glyphs(character - 'a' + 1);
  return source.set.glyphs(state::kGlyphCount);
}

int drawBigText(CellSheet& sheet, int top, int left, const FontSource& source,
                std::string_view text, std::uint8_t colour) {
  return layOut(&sheet, top, left, source, text, colour);
}

int bigTextWidth(const FontSource& source, std::string_view text) {
  return layOut(nullptr, 0, 0, source, text, kGrey);
}

int drawBigParagraph(CellSheet& sheet, int top, int left, const FontSource& source,
                     std::string_view text, int width) {
  // The clamp keeps the line step positive even for a set with height 0.
  const int height = std::clamp<int>(source.set.glyphHeight, 1, state::kMaxGlyphRows);
  int row = top;
  for (const std::string& line : lines(source, text, width)) {
    drawBigText(sheet, row, left, source, line);
    row += height + 1;
  }
  // Counts the blank row after the last line too: two lines of height 5 return 12, and empty text
  // returns 0.
  return row - top;
}

std::string missingExtraGlyphs(const FontSource& source) {
  std::string missing;
  for (char character : kExtraCharacters) {
    if (source.extraGlyphs.contains(character)) continue;
    if (!missing.empty()) missing += ' ';
    missing += character;
  }
  return missing;
}

}  // namespace fontkit
