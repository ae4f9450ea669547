/*
 * Reads the text form of a font set into a FontSource, line by line, and throws FontSourceError
 * with origin and line number at the first mistake. Parser::takeLine sends each line to a key, a
 * glyph line or a row, depending on how far the text has come. The keys must all stand before the
 * first glyph, because glyphHeight tells how many rows follow each glyph line. When the text ends,
 * finish makes sure that every letter and the blank were drawn; the extra glyphs are optional
 * here.
 */
#include "fontkit/font_source.h"

#include <array>
#include <charconv>
#include <optional>
#include <vector>

#include "console/cp437.h"

namespace fontkit {
namespace {

// The position of a key here is also its position in seen_, and startGlyphs demands every key in
// the list. A new key needs a line in storeKey too, or its value is read and dropped.
constexpr std::array<std::string_view, 12> kKeys = {
    "set",         "name",        "glyphHeight", "maxCharsPerLine", "maxLinesPerScreen",
    "lineAdvance", "charSpacing", "rowPresent",  "sampleRows",      "sampleColumns",
    "sizeRows",    "sizeColumns"};

// The words are views into the line, not copies, so they hold only as long as the parsed text
// does.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> result;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    std::size_t stop = line.find_first_of(" \t", start);
    if (stop == std::string_view::npos) stop = line.size();
    result.push_back(line.substr(start, stop - start));
    at = stop;
  }
  return result;
}

std::optional<std::int16_t> toInt16(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up: "12x" stops at the x and is refused, and so is an empty word.
  // A number too large for int is reported through error.
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

// Glyph 1-26 for "A"-"Z", 27 for "space".
std::optional<int> glyphNumber(std::string_view word) {
  if (word == "space") return state::kGlyphCount;
  // Only capitals count, so "A 5" is a glyph line by itself while a lower-case letter needs
  // "glyph" in front. 'C' gives 67 - 65 + 1 = 3.
  if (word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z') return word[0] - 'A' + 1;
  return std::nullopt;
}

std::string glyphLabel(int glyph) {
  return glyph == state::kGlyphCount ? "space" : std::string(1, static_cast<char>('A' + glyph - 1));
}

// Holds the state of one parse and is good for a single text, since parse moves the result out.
// rowsExpected_ drives it: above 0 the next line is a row of *glyph_, at 0 it is a key, a glyph
// line or a comment.
class Parser {
 public:
  Parser(const std::string& origin) : origin_(origin) {}

  FontSource parse(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t stop = text.find('\n', at);
      if (stop == std::string_view::npos) stop = text.size();
      std::string_view line = text.substr(at, stop - at);
      // Drops the CR of a CR LF line end, which would otherwise become part of a name.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++lineNumber_;
      takeLine(line);
      at = stop + 1;
    }
    // The text may end in the middle of a glyph, which takeLine cannot notice because no further
    // line arrives.
    if (rowsExpected_ > 0) fail(label_ + " has too few rows");
    finish();
    return std::move(source_);
  }

 private:
  [[noreturn]] void fail(const std::string& message) const {
    throw FontSourceError(origin_ + ":" + std::to_string(lineNumber_) + ": " + message);
  }

  void takeLine(std::string_view line) {
    // Rows are tested for before comments and blank lines, so neither may stand between the rows
    // of a glyph. Otherwise a row line that begins with '#' would be skipped as a comment.
    if (rowsExpected_ > 0) {
      takeRow(line);
      return;
    }
    if (line.empty() || line[0] == '#' || words(line).empty()) return;
    const std::vector<std::string_view> parts = words(line);
    if (glyphNumber(parts[0])) {
      startLetter(parts);
    } else if (parts[0] == "glyph") {
      // Since a line beginning with '#' is a comment, the glyph for that character is reached
      // through the word "glyph".
      startExtraGlyph(parts);
    } else if (!glyphsStarted_) {
      takeKey(parts, line);
    } else {
      fail(
          "expected a glyph line (a letter, \"space\", or \"glyph\" and a digit, punctuation "
          "mark or lower-case letter, then its advance)");
    }
  }

  void takeKey(const std::vector<std::string_view>& parts, std::string_view line) {
    std::size_t key = 0;
    while (key < kKeys.size() && kKeys[key] != parts[0]) ++key;
    if (key == kKeys.size()) fail("unknown key \"" + std::string(parts[0]) + "\"");
    if (seen_[key]) fail("key " + std::string(parts[0]) + " given twice");
    seen_[key] = true;
    if (parts[0] == "name") {
      // The name is cut from the line, not put together from the words, so blanks inside it stay
      // as typed. The key is the line's first word, so the find lands on it even when the name
      // itself contains "name".
      const std::size_t start = line.find_first_not_of(" \t", line.find("name") + 4);
      if (start == std::string_view::npos) fail("name is empty");
      source_.name = std::string(line.substr(start));
      return;
    }
    const std::size_t count = parts[0] == "rowPresent" ? state::kMaxGlyphRows : 1;
    // The key itself is one of the parts: rowPresent needs eight parts, the key and seven values,
    // and the other numeric keys need two.
    if (parts.size() != count + 1) {
      fail(std::string(parts[0]) + " takes " + std::to_string(count) + " integer(s)");
    }
    std::array<std::int16_t, state::kMaxGlyphRows> values{};
    for (std::size_t i = 0; i < count; ++i) {
      const auto value = toInt16(parts[i + 1]);
      if (!value)
        fail(std::string(parts[0]) + ": \"" + std::string(parts[i + 1]) +
             "\" is not a 16-bit integer");
      values[i] = *value;
    }
    storeKey(parts[0], values);
  }

  void storeKey(std::string_view key, const std::array<std::int16_t, state::kMaxGlyphRows>& v) {
    state::CharacterSet& s = source_.set;
    if (key == "set") s.setNumber = v[0];
    if (key == "glyphHeight") s.glyphHeight = v[0];
    if (key == "maxCharsPerLine") s.maxCharsPerLine = v[0];
    if (key == "maxLinesPerScreen") s.maxLinesPerScreen = v[0];
    if (key == "lineAdvance") s.lineAdvance = v[0];
    if (key == "charSpacing") s.charSpacing = v[0];
    if (key == "sampleRows") s.sampleRows = v[0];
    if (key == "sampleColumns") s.sampleColumns = v[0];
    if (key == "sizeRows") s.sizeRows = v[0];
    if (key == "sizeColumns") s.sizeColumns = v[0];
    if (key == "rowPresent") {
      // rowPresent counts from 1 and the array from 0, hence the k - 1.
      for (int k = 1; k <= state::kMaxGlyphRows; ++k)
        s.rowPresent(k) = v[static_cast<std::size_t>(k - 1)];
    }
  }

  void startGlyphs() {
    // The checks run once, at the first glyph line of either kind. From then on takeLine accepts
    // no more keys, so glyphHeight cannot change between glyphs.
    if (!glyphsStarted_) {
      for (std::size_t key = 0; key < kKeys.size(); ++key) {
        if (!seen_[key])
          fail("key " + std::string(kKeys[key]) + " is missing before the first glyph");
      }
      const int height = source_.set.glyphHeight;
      if (height < 1 || height > state::kMaxGlyphRows) {
        fail("glyphHeight " + std::to_string(height) + " is outside 3-7");
      }
      glyphsStarted_ = true;
    }
  }

  // "A 5": the glyph line of a letter or of the blank.
  void startLetter(const std::vector<std::string_view>& parts) {
    startGlyphs();
    // takeLine calls this only when glyphNumber found a value, so it can be taken without a test.
    const int glyph = *glyphNumber(parts[0]);
    label_ = "glyph " + glyphLabel(glyph);
    if (parts.size() != 2) fail(label_ + ": expected its advance after it");
    if (present_[static_cast<std::size_t>(glyph - 1)]) fail(label_ + " given twice");
    present_[static_cast<std::size_t>(glyph - 1)] = true;
    startRows(source_.set.glyphs(glyph), parts[1]);
  }

  // "glyph # 3", "glyph a 5": the glyph line of a digit, a punctuation mark or a lower-case
  // letter, the character as it is.
  void startExtraGlyph(const std::vector<std::string_view>& parts) {
    startGlyphs();
    if (parts.size() != 3) {
      fail("glyph: expected a digit, punctuation mark or lower-case letter and its advance");
    }
    // The size is tested first, so that parts[1][0] is looked at only for a word of one byte.
    if (parts[1].size() != 1 || !isSourceExtra(parts[1][0])) {
      fail("glyph \"" + std::string(parts[1]) + "\" is not one of " +
           std::string(kExtraCharacters) + " or a-z");
    }
    const char character = parts[1][0];
    label_ = "glyph " + std::string(1, character);
    // This must come before the line below, whose operator[] creates the entry; after it, every
    // character would seem to be given twice.
    if (source_.extraGlyphs.contains(character)) fail(label_ + " given twice");
    startRows(source_.extraGlyphs[character], parts[2]);
  }

  void startRows(state::Glyph& glyph, std::string_view advanceWord) {
    const auto advance = toInt16(advanceWord);
    if (!advance)
      fail(label_ + ": advance \"" + std::string(advanceWord) + "\" is not a 16-bit integer");
    // The advance is stored as written and not compared with the width, which is unknown until row
    // 1 arrives; checkShape makes that comparison for the extra glyphs.
    glyph.advance = *advance;
    // The pointer is used only while this glyph's rows are read, and no other glyph is added to
    // source_ before the last of them.
    glyph_ = &glyph;
    rowsExpected_ = source_.set.glyphHeight;
  }

  void takeRow(std::string_view line) {
    const std::size_t first = line.find('|');
    const std::size_t last = line.rfind('|');
    // At height 5 the first row finds rowsExpected_ at 5, and 5 - 5 + 1 = 1; the last finds it at
    // 1, which gives row 5.
    const int row = source_.set.glyphHeight - rowsExpected_ + 1;
    const std::string where = label_ + " row " + std::to_string(row);
    // The first and the last bar mark the row, so bars between them are part of the drawing and
    // text outside them is ignored. A line with a single bar finds the same one twice and is
    // refused.
    if (first == std::string_view::npos || first == last)
      fail(where + ": expected a row between two '|'");
    // Converted before it is measured, so a width counts one byte per drawn character, however
    // many bytes that character takes in UTF-8.
    const auto bytes = console::fromUtf8(line.substr(first + 1, last - first - 1));
    if (!bytes) fail(where + ": a character has no code-page-437 code");
    for (char c : *bytes) {
      // appendRow puts quotes around some rows without escaping those inside, so a quote here
      // would end the field too early.
      if (c == '"') fail(where + ": a row may not hold the double quote");
      if (static_cast<unsigned char>(c) < 32)
        fail(where + ": control characters are not drawn as they look");
    }
    if (bytes->size() > 80) fail(where + ": wider than the screen");
    // Row 1 sets the width, so it has nothing to be compared with. Each later row must match it,
    // blanks before the closing bar included.
    if (row > 1 && bytes->size() != glyph_->rows(1).size()) {
      fail(where + " is " + std::to_string(bytes->size()) + " wide, row 1 is " +
           std::to_string(glyph_->rows(1).size()));
    }
    glyph_->rows(row) = *bytes;
    // Counted only after the row is stored. At 0 the next line is read as a glyph line again.
    --rowsExpected_;
  }

  void finish() {
    std::string missing;
    for (int glyph = 1; glyph <= state::kGlyphCount; ++glyph) {
      if (!present_[static_cast<std::size_t>(glyph - 1)])
        missing.append(" ").append(glyphLabel(glyph));
    }
    // Tested before the missing list, because a text without glyphs would otherwise be answered
    // with the whole alphabet.
    if (!glyphsStarted_) fail("no glyphs");
    if (!missing.empty()) fail("glyphs missing:" + missing);
  }

  // A reference, so the caller's string must outlive the parser; in parseFontSource the parser is
  // gone before the call returns.
  const std::string& origin_;
  int lineNumber_ = 0;
  FontSource source_;
  std::array<bool, kKeys.size()> seen_{};
  // Covers only the letters and the blank; a repeated extra glyph is found by looking in
  // source_.extraGlyphs.
  std::array<bool, state::kGlyphCount> present_{};
  bool glyphsStarted_ = false;
  state::Glyph* glyph_ = nullptr;  // the glyph whose rows come next
  std::string label_;              // "glyph A", "glyph #", for messages
  int rowsExpected_ = 0;
};

}  // namespace

FontSource parseFontSource(std::string_view text, const std::string& origin) {
  return Parser(origin).parse(text);
}

}  // namespace fontkit
