#include "charset/set_rules.h"

#include <algorithm>
#include <array>

namespace charset {
namespace {

// The sample area of the selection screen.
constexpr int kSampleTop = 2, kSampleBottom = 23, kSampleLeft = 12, kSampleRight = 79;
// The bands of the text lines end above the bottom rows.
constexpr int kLastBandRow = 23;
// renderText's limit for a line of big letters.
constexpr int kLineLimit = 79;

std::string letter(int glyph) {
  return std::string(1, static_cast<char>('A' + glyph - 1));
}

bool drawn(const state::CharacterSet& set, int row) {
  return set.rowPresent(row) == 1;
}

void checkHeader(const state::CharacterSet& set, std::vector<std::string>& problems) {
  if (set.glyphHeight < 3 || set.glyphHeight > 7) {
    problems.push_back("glyphHeight " + std::to_string(set.glyphHeight) + " is outside 3-7");
  }
  if (set.maxLinesPerScreen < 1 || set.maxLinesPerScreen > 7) {
    problems.push_back("maxLinesPerScreen " + std::to_string(set.maxLinesPerScreen) +
                       " is outside 1-7");
  }
  if (set.maxCharsPerLine < 1) {
    problems.push_back("maxCharsPerLine " + std::to_string(set.maxCharsPerLine) + " is below 1");
  }
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    const int value = set.rowPresent(k);
    if (value != 0 && value != 1) {
      problems.push_back("rowPresent " + std::to_string(k) + " is " + std::to_string(value) +
                         ", not 0 or 1");
    } else if (value == 1 && k > set.glyphHeight) {
      problems.push_back("rowPresent " + std::to_string(k) + " marks a row above glyphHeight " +
                         std::to_string(set.glyphHeight));
    }
  }
}

void checkWidths(const state::CharacterSet& set, std::vector<std::string>& problems) {
  const int height = std::clamp<int>(set.glyphHeight, 0, state::kMaxGlyphRows);
  for (int glyph = 1; glyph <= state::kGlyphCount; ++glyph) {
    const state::Glyph& g = set.glyphs(glyph);
    for (int k = 2; k <= height; ++k) {
      if (g.rows(k).size() != g.rows(1).size()) {
        problems.push_back("glyph " + std::to_string(glyph) + " row " + std::to_string(k) +
                           " is not as wide as its row 1");
      }
    }
  }
}

// Two letters that look alike would make words unreadable.
void checkDistinctLetters(const state::CharacterSet& set, std::vector<std::string>& problems) {
  auto picture = [&](int glyph) {
    std::array<std::string, state::kMaxGlyphRows> rows{};
    for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
      if (drawn(set, k)) rows[static_cast<std::size_t>(k - 1)] = set.glyphs(glyph).rows(k);
    }
    return rows;
  };
  for (int a = 1; a <= 26; ++a) {
    for (int b = a + 1; b <= 26; ++b) {
      if (picture(a) == picture(b)) {
        problems.push_back("letters " + letter(a) + " and " + letter(b) + " draw the same picture");
      }
    }
  }
}

// Walks the A-Z sample as the selection screen draws it. A grid of fewer than 26 cells is
// allowed: large letters show only the first part of the alphabet.
void checkSampleGrid(const state::CharacterSet& set, std::vector<std::string>& problems) {
  int top = kSampleTop;
  int glyph = 1;
  for (int gridRow = 1; gridRow <= set.sampleRows && glyph <= 26; ++gridRow) {
    int column = kSampleLeft;
    for (int gridColumn = 1; gridColumn <= set.sampleColumns && glyph <= 26; ++gridColumn) {
      const state::Glyph& g = set.glyphs(glyph);
      for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
        if (!drawn(set, k)) continue;
        const int row = top + k - 1;
        const int width = static_cast<int>(g.rows(k).size());
        if (row < kSampleTop || row > kSampleBottom || column < kSampleLeft ||
            column + width - 1 > kSampleRight) {
          problems.push_back("sample letter " + letter(glyph) + " row " + std::to_string(k) +
                             " falls at row " + std::to_string(row) + ", columns " +
                             std::to_string(column) + "-" + std::to_string(column + width - 1) +
                             ", outside rows 2-23 and columns 12-79");
          return;
        }
      }
      column += g.advance + set.charSpacing;
      ++glyph;
    }
    top += set.lineAdvance;
  }
}

void checkBands(const state::CharacterSet& set, std::vector<std::string>& problems) {
  const int lastRow = 1 + (set.maxLinesPerScreen - 1) * set.lineAdvance + set.glyphHeight - 1;
  if (lastRow > kLastBandRow) {
    problems.push_back(std::to_string(set.maxLinesPerScreen) + " lines end on row " +
                       std::to_string(lastRow) + ", below row 23");
  }
}

// The upper of the two middle values of the 26 letters.
int median(std::array<int, 26> values) {
  std::nth_element(values.begin(), values.begin() + 13, values.end());
  return values[13];
}

// A line of maxCharsPerLine typical letters must not wrap under renderText's rule.
void checkLineLength(const state::CharacterSet& set, std::vector<std::string>& problems) {
  std::array<int, 26> widths{};
  std::array<int, 26> advances{};
  for (int glyph = 1; glyph <= 26; ++glyph) {
    widths[static_cast<std::size_t>(glyph - 1)] =
        static_cast<int>(set.glyphs(glyph).rows(1).size());
    advances[static_cast<std::size_t>(glyph - 1)] = set.glyphs(glyph).advance;
  }
  const int width = median(widths);
  const int advance = median(advances);
  int column = 1;
  for (int c = 1; c <= set.maxCharsPerLine; ++c) {
    const bool wrapsBefore = width + advance + column > kLineLimit;
    column += advance + set.charSpacing;
    const bool wrapsAfter = column >= kLineLimit && c < set.maxCharsPerLine;
    if (wrapsBefore || wrapsAfter) {
      problems.push_back("maxCharsPerLine " + std::to_string(set.maxCharsPerLine) +
                         ": a line of letters of width " + std::to_string(width) + " and advance " +
                         std::to_string(advance) + " wraps at letter " + std::to_string(c));
      return;
    }
  }
}

}  // namespace

std::vector<std::string> ruleProblems(const state::CharacterSet& set) {
  std::vector<std::string> problems;
  checkHeader(set, problems);
  checkWidths(set, problems);
  checkDistinctLetters(set, problems);
  checkSampleGrid(set, problems);
  checkBands(set, problems);
  checkLineLength(set, problems);
  return problems;
}

}  // namespace charset
