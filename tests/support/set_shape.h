// Small character sets made for the tests, so that no test depends on the real fonts, whose
// artwork changes: a set in memory, a font source, a record or a whole datafile of them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "fontkit/font_source.h"
#include "state/character_set.h"

namespace testsupport {

enum class Letters {
  // Every row of a letter names itself, its set and its row ("A031"), so a test can tell which
  // set and which row it sees; four columns. The blank glyph is blanks. The sets of datafiles.
  named,
  // Every row of a letter is the letter again and again; the blank glyph is `blank`. The sets
  // of the screen tests, whose glyph widths and spacings are the point.
  blocks,
};

constexpr std::array<int, state::kMaxGlyphRows> firstRows(int count) {
  std::array<int, state::kMaxGlyphRows> present{};
  for (int k = 0; k < count && k < state::kMaxGlyphRows; ++k) present[k] = 1;
  return present;
}

// The defaults make a set the builder accepts (named letters), or the screen tests' example of
// one row, nine columns wide, nine apart, bands eight rows apart (block letters).
struct SetShape {
  Letters letters = Letters::named;
  int setNumber = letters == Letters::named ? 1 : 12;
  int glyphHeight = letters == Letters::named ? 3 : 1;
  int maxCharsPerLine = 15;
  int maxLinesPerScreen = letters == Letters::named ? 6 : 7;
  int lineAdvance = letters == Letters::named ? 4 : 8;
  int charSpacing = 1;
  std::array<int, state::kMaxGlyphRows> rowPresent = firstRows(glyphHeight);
  int sampleRows = 3;
  int sampleColumns = 9;
  int sizeRows = 3;
  int sizeColumns = 4;
  int width = letters == Letters::named ? 4 : 9;  // of every row of every glyph
  int advance = letters == Letters::named ? 4 : 9;
  char blank = letters == Letters::named ? ' ' : '#';  // what the blank glyph is drawn with
  std::string extraCharacters = "";  // the digits and punctuation its font source draws too
};

// "A031": letter A, set 3, row 1.
inline std::string letterRow(char letter, int set, int row) {
  std::string text(1, letter);
  if (set < 10) text += '0';
  text += std::to_string(set);
  text += std::to_string(row);
  return text;
}

// A row of a block letter, or of the blank glyph: the mark `width` times.
inline std::string blockRow(char mark, int width) {
  return std::string(static_cast<std::size_t>(width), mark);
}

// Row `row` of the glyph for `letter` (A-Z), or of the blank glyph for anything else.
inline std::string glyphRow(const SetShape& shape, char letter, int row) {
  const bool isLetter = letter >= 'A' && letter <= 'Z';
  if (shape.letters == Letters::named && isLetter) return letterRow(letter, shape.setNumber, row);
  return blockRow(isLetter ? letter : shape.blank, shape.width);
}

// A digit is three cells of itself a row, a mark one; the double quote, which no row may hold,
// is two backquotes; the full stop is a dot at the foot of a blank column pair (rows that
// must be quoted).
inline std::string extraGlyphRow(char ch, int row, int height) {
  if (ch == '"') return row == 1 ? "``" : "  ";
  if (ch == '.') return row == height ? ". " : "  ";
  return std::string(ch >= '0' && ch <= '9' ? 3 : 1, ch);
}

// The set in memory; every one of the seven rows of each glyph is drawn, present or not.
inline state::CharacterSet makeSet(const SetShape& shape) {
  const auto number = [](int value) { return static_cast<std::int16_t>(value); };
  state::CharacterSet set;
  set.setNumber = number(shape.setNumber);
  set.glyphHeight = number(shape.glyphHeight);
  set.maxCharsPerLine = number(shape.maxCharsPerLine);
  set.maxLinesPerScreen = number(shape.maxLinesPerScreen);
  set.lineAdvance = number(shape.lineAdvance);
  set.charSpacing = number(shape.charSpacing);
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    set.rowPresent(k) = number(shape.rowPresent[static_cast<std::size_t>(k - 1)]);
  }
  set.sampleRows = number(shape.sampleRows);
  set.sampleColumns = number(shape.sampleColumns);
  set.sizeRows = number(shape.sizeRows);
  set.sizeColumns = number(shape.sizeColumns);
  for (int g = 1; g <= state::kGlyphCount; ++g) {
    const char letter = g <= 26 ? static_cast<char>('A' + g - 1) : ' ';
    state::Glyph& glyph = set.glyphs(g);
    glyph.advance = number(shape.advance);
    for (int k = 1; k <= state::kMaxGlyphRows; ++k) glyph.rows(k) = glyphRow(shape, letter, k);
  }
  return set;
}

// The set as the font source of fonts/ draws it: its glyphHeight rows of each glyph, then its
// digits and punctuation.
inline std::string fontText(const SetShape& shape) {
  std::string text = "# generated for the tests\n";
  const auto key = [&](const char* name, int value) {
    text.append(name).append(" ").append(std::to_string(value)).append("\n");
  };
  key("set", shape.setNumber);
  text.append("name Test ").append(std::to_string(shape.setNumber)).append("\n");
  key("glyphHeight", shape.glyphHeight);
  key("maxCharsPerLine", shape.maxCharsPerLine);
  key("maxLinesPerScreen", shape.maxLinesPerScreen);
  key("lineAdvance", shape.lineAdvance);
  key("charSpacing", shape.charSpacing);
  text += "rowPresent";
  for (int value : shape.rowPresent) text.append(" ").append(std::to_string(value));
  text += "\n";
  key("sampleRows", shape.sampleRows);
  key("sampleColumns", shape.sampleColumns);
  key("sizeRows", shape.sizeRows);
  key("sizeColumns", shape.sizeColumns);
  const auto glyph = [&](const std::string& label, char letter) {
    text.append("\n").append(label).append(" ").append(std::to_string(shape.advance)).append("\n");
    for (int k = 1; k <= shape.glyphHeight; ++k) {
      text.append("|").append(glyphRow(shape, letter, k)).append("|\n");
    }
  };
  for (char letter = 'A'; letter <= 'Z'; ++letter) glyph(std::string(1, letter), letter);
  glyph("space", ' ');
  for (char ch : shape.extraCharacters) {
    const std::string width = std::to_string(extraGlyphRow(ch, 1, shape.glyphHeight).size());
    text.append("\nglyph ").append(1, ch).append(" ").append(width).append("\n");
    for (int k = 1; k <= shape.glyphHeight; ++k) {
      text.append("|").append(extraGlyphRow(ch, k, shape.glyphHeight)).append("|\n");
    }
  }
  return text;
}

inline fontkit::FontSource testSource(const SetShape& shape) {
  return fontkit::parseFontSource(fontText(shape),
                                  "test-" + std::to_string(shape.setNumber) + ".txt");
}

// The record the builder writes for the set; the blank glyph is quoted in it.
std::string testRecord(const SetShape& shape);

// Records for all 54 sets, each of the default shape with its own number.
std::vector<std::string> testRecords();

// The datafile of those 54 sets, as the builder lays it out.
std::string testDatafile();

}  // namespace testsupport
