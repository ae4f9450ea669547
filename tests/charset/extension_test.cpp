// The datafile's extension: the builder's part of it (written from the sources, read back) and
// the loader's (a set's digits and punctuation, whatever the file holds).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "charset/datafile.h"
#include "charset/datafile_error.h"
#include "charset/extension_layout.h"
#include "charset/extra_glyph_store.h"
#include "fontkit/extension_writer.h"
#include "support/extra_glyph_sets.h"

namespace {

using charset::ExtensionState;
using testsupport::SetShape;

// These 21 characters are counted on below: ! is the 13th glyph of set 3's part and % the 21st and
// last, and the damage cases name them by those numbers.
constexpr std::string_view kMixed = "0123456789.,!?\"-:()&%";

// Sets 3 (three rows) and 46 (seven) draw a mix of digits and marks and their lower case, set 1
// two marks, the rest none.
SetShape shapeOf(int set) {
  // Set 46 differs from set 3 in height alone, so the same characters are read with three rows to
  // a glyph and with seven.
  SetShape shape = set == 46 ? testsupport::kSevenRows : SetShape{};
  if (set == 3 || set == 46) {
    shape.extraCharacters = std::string(kMixed) + std::string(testsupport::kLowerCase);
  }
  // One digit and one mark give a part with a count of 2 that still has no lower case, a case
  // between the full sets and the empty ones.
  if (set == 1) shape.extraCharacters = "1!";
  return shape;
}

// The sources are built once, on first use, and shared by the tests, so they must stay unchanged.
// The vector is held by a pointer and is not destroyed at exit.
const std::vector<fontkit::FontSource>& sources() {
  static const auto* all = new std::vector<fontkit::FontSource>(testsupport::sourcesWith(shapeOf));
  return *all;
}

// Sets count from 1 and the vector from 0: set 54 is element 53.
const fontkit::FontSource& source(int set) {
  return sources()[static_cast<std::size_t>(set - 1)];
}

// `glyphs` holds exactly what the source of `set` draws.
void expectDrawnAsInSource(const state::ExtraGlyphs& glyphs, int set) {
  // Goes through every character an extension may draw and not just those of the source, so that a
  // glyph left over from another set is noticed as well as one that is lacking.
  const fontkit::FontSource& drawn = source(set);
  EXPECT_EQ(glyphs.set, set);
  for (char ch : std::string(state::kExtraCharacters) + std::string(state::kLowerCase)) {
    SCOPED_TRACE(std::string("glyph ") + ch);
    const auto expected = drawn.extraGlyphs.find(ch);
    const state::Glyph* got = glyphs.find(ch);
    // A failure here leaves this helper only; the calling test goes on. Once it holds, a null
    // glyph means that the source has none either, so the next line may skip it.
    ASSERT_EQ(got != nullptr, expected != drawn.extraGlyphs.end());
    if (got == nullptr) continue;
    EXPECT_EQ(got->advance, expected->second.advance);
    EXPECT_EQ(got->rows, expected->second.rows);
  }
}

// Changes the first occurrence only, so the searched text must be long enough to hit the right
// field. It throws when nothing is found, because a case that damaged nothing would otherwise test
// a good extension.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("no \"" + from + "\" to replace");
  return text.replace(at, from.size(), to);
}

using PartEdit = std::function<std::string(std::string)>;

// The extension with set `set`'s part of digits and punctuation edited, its index kept true.
std::string withPart(int set, const PartEdit& edit) {
  std::vector<std::string> parts = testsupport::extraParts(sources());
  std::string& part = parts[static_cast<std::size_t>(set - 1)];
  part = edit(part);
  // Laying the parts out again computes the index from the edited part's length. The reader
  // therefore gets past the index and meets the damage inside the part itself.
  return fontkit::layOutExtension(parts, testsupport::lowerCaseParts(sources()));
}

// The same with set `set`'s part of lower case edited.
std::string withLowerCasePart(int set, const PartEdit& edit) {
  std::vector<std::string> parts = testsupport::lowerCaseParts(sources());
  std::string& part = parts[static_cast<std::size_t>(set - 1)];
  part = edit(part);
  // The digits' parts are unchanged, so the lower case begins at the same byte as in the good
  // extension.
  return fontkit::layOutExtension(testsupport::extraParts(sources()), parts);
}

std::string goodExtension() {
  return fontkit::layOutExtension(testsupport::extraParts(sources()),
                                  testsupport::lowerCaseParts(sources()));
}

// What a builder of the digits and punctuation alone wrote.
std::string digitsAloneExtension() {
  // Without a second list of parts nothing follows set 54's digits, not even an empty index of the
  // lower case.
  return fontkit::layOutExtension(testsupport::extraParts(sources()));
}

// The start of set 3's part: its set, height and letters check.
std::string headOf3() {
  // The count comes right after this head, so appending 21 to it singles out the count field. The
  // check is computed from the source, so redrawn test letters don't invalidate the cases.
  return "3,3," + std::to_string(charset::lettersCheck(source(3).set)) + ",";
}

// A glyph's record is its character code, its rows from the top and its advance: 7 is code 55,
// three rows of 777 and advance 3. The characters were given as mark, comma, digit, yet the digit
// is written first.
TEST(ExtensionBuilderTest, WritesEachPartInTheRecordsFieldSyntax) {
  fontkit::FontSource small = testsupport::testSource({.setNumber = 5, .extraCharacters = ".,7"});
  const std::string check = std::to_string(charset::lettersCheck(small.set));
  // The order of kExtraCharacters; rows with a comma or a blank at an end are quoted.
  EXPECT_EQ(fontkit::encodeExtraPart(small, 5), "5,3," + check + ",3\r\n" + "55,777,777,777,3\r\n" +
                                                    "46,\"  \",\"  \",\". \",2\r\n" +
                                                    "44,\",\",\",\",\",\",1\r\n");
  const std::string extension = goodExtension();
  EXPECT_TRUE(extension.starts_with("extra glyphs,1,54\r\n 1,"));
  // Skips the marker line and the entries of sets 1 and 2. The ten characters are the set in two
  // columns, a comma, the length in five and the line end; the two blanks written here hold as
  // long as set 3's part has a length of three digits.
  EXPECT_EQ(extension.substr(charset::kMarkerLineSize + 2 * charset::kIndexLineSize, 10),
            " 3,  " + std::to_string(fontkit::encodeExtraPart(source(3), 3).size()) + "\r\n");
  const auto total = [](const std::vector<std::string>& parts) {
    std::size_t size = 0;
    for (const std::string& part : parts) size += part.size();
    return size;
  };
  // The sum leaves no room for anything between the pieces: index, parts, second index, second
  // parts.
  EXPECT_EQ(extension.size(), charset::kIndexSize + total(testsupport::extraParts(sources())) +
                                  charset::kLowerCaseIndexSize +
                                  total(testsupport::lowerCaseParts(sources())));
}

// The lower case follows set 54's part, so that the file up to there is byte for byte what a
// builder of the digits alone wrote: a reader of that layout, which reads the index and one
// part, takes it as it always did and draws a-z as capitals. Read the other way, such a file
// has no lower case, and a-z stay capitals.
TEST(ExtensionBuilderTest, TheLowerCaseFollowsWhatAReaderOfDigitsAloneReads) {
  const std::string digitsAlone = digitsAloneExtension();
  const std::string extension = goodExtension();
  EXPECT_TRUE(extension.starts_with(digitsAlone));
  EXPECT_TRUE(extension.substr(digitsAlone.size()).starts_with("lower case,1,54\r\n 1,   "));
  // A set without lower case still has a part, a head with count 0, so its set number and letters
  // check can be verified like the others.
  EXPECT_EQ(fontkit::encodeLowerCasePart(source(1), 1),
            "1,3," + std::to_string(charset::lettersCheck(source(1).set)) + ",0\r\n");
  EXPECT_TRUE(fontkit::encodeLowerCasePart(source(3), 3).ends_with("122,z,z,z,1\r\n"));
  for (int set : {3, 46}) {
    SCOPED_TRACE(set);
    // The same glyphs take the old layout and then the new one, so the second read must replace
    // what the first one left, the flag for lower case included.
    state::ExtraGlyphs glyphs;
    ASSERT_EQ(charset::readExtraGlyphs(digitsAlone, "old", set, source(set).set, glyphs).state,
              ExtensionState::loaded);
    EXPECT_NE(glyphs.find('1'), nullptr);
    // The digits are loaded although a-z are absent: an extension that ends after set 54's part is
    // whole, not damaged.
    EXPECT_FALSE(glyphs.drawsLowerCase);
    EXPECT_EQ(glyphs.find('a'), nullptr);
    ASSERT_EQ(charset::readExtraGlyphs(extension, "new", set, source(set).set, glyphs).state,
              ExtensionState::loaded);
    EXPECT_TRUE(glyphs.drawsLowerCase);
    ASSERT_NE(glyphs.find('q'), nullptr);
    EXPECT_EQ(glyphs.find('q')->rows(1), "q");
  }
}

// The builder reads back what it wrote, as it reads back the records, and refuses what does
// not read back as drawn.
TEST(ExtensionBuilderTest, ReadsBackEverySetAsDrawn) {
  struct Case {
    const char* name;
    std::string extension;
    std::string problem;  // empty: it reads back
  };
  // The cases fall into two kinds: parts that read without error but differ from the source, and
  // extensions the reader itself refuses. The second kind is reported with the words that the
  // extension is damaged.
  const std::vector<Case> cases = {
      {"a good extension", goodExtension(), ""},
      {"a glyph missing",
       withPart(3,
                [](std::string part) {
                  // The count goes down with the record removed, so that the part is consistent in
                  // itself and only the comparison with the source can tell that % is gone.
                  part = replaced(part, ",21\r\n", ",20\r\n");
                  return replaced(part, "37,%,%,%,1\r\n", "");
                }),
       "set 3: glyph % reads back differently from the extension"},
      {"a glyph its source does not draw",
       withPart(1,
                [](std::string part) {
                  // The count goes up from 2 to 3 to match the added record; otherwise the part
                  // would be refused for holding more than its glyphs.
                  part = replaced(part, ",2\r\n", ",3\r\n");
                  return part + "35,#,#,#,1\r\n";
                }),
       "set 1: glyph # reads back differently from the extension"},
      {"cut short", goodExtension().substr(0, charset::kIndexSize + 200),
       "the extension is damaged: set 3: the file ends early"},
      {"a value out of range",
       withPart(
           3, [](std::string part) { return replaced(part, headOf3() + "21", headOf3() + "30"); }),
       "the extension is damaged: set 3: field count holds 30, outside 0-29"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // The first set that fails ends the loop, so a case expects the complaint of its lowest bad
      // set. In the extension cut short, sets 1 and 2 lie before the cut and pass, and set 3 is
      // the one reported.
      for (int set = 1; set <= 54; ++set) fontkit::verifyExtraGlyphs(c.extension, set, source(set));
      // Reached only when no set threw, so a case that expects a problem fails here instead of
      // passing unnoticed.
      EXPECT_EQ(c.problem, "") << "read back without complaint";
    } catch (const charset::DatafileError& error) {
      EXPECT_EQ(error.what(), c.problem);
    }
  }
  EXPECT_EQ(fontkit::buildExtension(testsupport::pointersTo(sources())), goodExtension());

  std::vector<std::string> parts = testsupport::extraParts(sources());
  // One byte over the largest part is refused while laying out, before a length the reader could
  // not take gets into an index.
  parts[1] = std::string(charset::kMaxPartSize + 1, ' ');
  EXPECT_THROW(fontkit::layOutExtension(parts), std::length_error);
}

// The check changes with everything the record holds that the builder drew, and only with that.
TEST(LettersCheckTest, FollowsTheRecordsLetters) {
  const state::CharacterSet drawn = source(3).set;
  struct Case {
    const char* name;
    std::function<void(state::CharacterSet&)> change;
    bool same;
  };
  // Set 3 is three rows high: its row 3 is part of the record, while row 5 is left over memory
  // that the check must ignore. That is the only change here that keeps the check the same.
  const std::vector<Case> cases = {
      {"a header field", [](state::CharacterSet& s) { ++s.maxCharsPerLine; }, false},
      {"a row drawn or not", [](state::CharacterSet& s) { s.rowPresent(3) = 0; }, false},
      {"a glyph row", [](state::CharacterSet& s) { s.glyphs(26).rows(3) = "Z03z"; }, false},
      {"an advance", [](state::CharacterSet& s) { s.glyphs(27).advance = 5; }, false},
      {"a row above the height, never stored",
       [](state::CharacterSet& s) { s.glyphs(1).rows(5) = "left over"; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes a fresh copy, so the changes do not add up and each is measured against
    // the letters as drawn.
    state::CharacterSet changed = drawn;
    c.change(changed);
    EXPECT_EQ(charset::lettersCheck(changed) == charset::lettersCheck(drawn), c.same);
  }
}

// Gives each test a datafile of its own, built from the sources and already open. The extension is
// left to the test, which writes it beside the datafile or leaves it out.
class ExtensionLoaderTest : public ::testing::Test {
 protected:
  // Declared before the datafile, so it is destroyed after it.
  testsupport::TempFolder folder;
  charset::Datafile datafile;

  void SetUp() override {
    // The path must be set before the datafile is opened from it.
    datafile.path = folder.write("$SETDATA", fontkit::buildDatafile(sources()));
    charset::openDatafile(datafile);
  }
  // Returns a reference into the datafile, not a copy: the next call loads another set over it. A
  // caller that needs the letters of two sets must copy the first.
  const state::CharacterSet& letters(int set) {
    datafile.currentSet = set;
    charset::loadCharacterSet(datafile);
    return datafile.characterSet;
  }
};

TEST_F(ExtensionLoaderTest, LoadsOneSetsDigitsPunctuationAndLowerCase) {
  folder.write("$SETDATA.EXT", goodExtension());
  charset::ExtraGlyphStore store(datafile.path);
  state::ExtraGlyphs glyphs;
  // The order matters because one store and one glyphs object serve all the loads: the height goes
  // from three rows to seven and back, many glyphs give way to two and then to none, and set 3
  // comes round again. Anything kept from an earlier set would show.
  for (int set : {3, 46, 1, 2, 54, 3}) {
    SCOPED_TRACE("set " + std::to_string(set));
    const charset::ExtensionLoad load = store.load(set, letters(set), glyphs);
    // Holds for sets 2 and 54 as well: a set that draws no extra glyphs is loaded, with nothing to
    // find, and is not missing.
    EXPECT_EQ(load.state, ExtensionState::loaded) << load.problem;
    EXPECT_EQ(load.problem, "");
    expectDrawnAsInSource(glyphs, set);
  }
}

TEST_F(ExtensionLoaderTest, AnExtensionOfDigitsAloneHasNoLowerCase) {
  folder.write("$SETDATA.EXT", digitsAloneExtension());
  charset::ExtraGlyphStore store(datafile.path);
  state::ExtraGlyphs glyphs;
  // Both sets draw lower case in the sources, so its absence here can only come from the file.
  for (int set : {46, 3}) {
    const charset::ExtensionLoad load = store.load(set, letters(set), glyphs);
    EXPECT_EQ(load.state, ExtensionState::loaded) << load.problem;
    EXPECT_NE(glyphs.find('('), nullptr);
    EXPECT_FALSE(glyphs.drawsLowerCase);
    EXPECT_EQ(glyphs.find('a'), nullptr);
  }
}

struct DamageCase {
  const char* name;
  // No file and an empty file are told apart: the first is missing, the second damaged.
  std::optional<std::string> extension;  // nullopt: no file
  // The set that is asked for, which need not be the one whose bytes are harmed.
  int set;
  ExtensionState state;
  // Begins with the colon or the blank that follows the name, since the comparison puts the two
  // together as they are.
  std::string problem;  // after the file's name
};

// The file, its index and the head of a part.
std::vector<DamageCase> framingDamage() {
  const std::string good = goodExtension();
  const std::string length3 = std::to_string(testsupport::extraParts(sources())[2].size());
  // Rebuilds set 3's entry with the length set to the right in five columns; a length of 432 would
  // give two blanks and 432. The entries put in its place are also eight characters long, so the
  // rest of the index keeps its position.
  const std::string index3 = " 3," + std::string(5 - length3.size(), ' ') + length3;
  // The index is judged as a whole before a part is read: cut at 300 bytes it still holds set 1's
  // entry, yet loading set 1 fails. In the case cut at the glyph !, the index agrees with the
  // shortened part, and the count of 21 shows that the 13th glyph is lacking.
  return {
      {"no extension", std::nullopt, 3, ExtensionState::missing, ": No such file or directory"},
      {"an empty file", "", 3, ExtensionState::damaged,
       " is damaged: the index: the file ends early"},
      {"cut short in the index", good.substr(0, 300), 1, ExtensionState::damaged,
       " is damaged: the index: the file ends early"},
      {"cut short in set 3's part", good.substr(0, charset::kIndexSize + 200), 3,
       ExtensionState::damaged, " is damaged: set 3: the file ends early"},
      {"cut short in a glyph, the index saying so",
       withPart(3, [](std::string part) { return part.substr(0, part.find("33,!,!")); }), 3,
       ExtensionState::damaged,
       " is damaged: set 3: glyph 13 field character: the file ends early"},
      {"a count outside 0-29",
       withPart(
           3, [](std::string part) { return replaced(part, headOf3() + "21", headOf3() + "30"); }),
       3, ExtensionState::damaged, " is damaged: set 3: field count holds 30, outside 0-29"},
      {"a height outside 3-7",
       withPart(3, [](std::string part) { return replaced(part, "3,3,", "3,9,"); }), 3,
       ExtensionState::damaged, " is damaged: set 3: field glyphHeight holds 9, outside 3-7"},
      {"a length that does not fit 16 bits", replaced(good, index3, " 3,40000"), 3,
       ExtensionState::damaged,
       " is damaged: the index, set 3: field length holds 40000, which does not fit 16 bits"},
      {"a negative length", replaced(good, index3, " 3,   -1"), 3, ExtensionState::damaged,
       " is damaged: the index, set 3: field length holds -1, outside 0-32767"},
      {"no marker", "glyphs," + good, 3, ExtensionState::damaged,
       " is damaged: it does not begin with \"extra glyphs\""},
      {"a later layout", replaced(good, "extra glyphs,1,", "extra glyphs,2,"), 3,
       ExtensionState::damaged, " is damaged: its layout is 2, this program reads layout 1"},
  };
}

// A set's glyphs, or a part out of step with the letters.
std::vector<DamageCase> glyphDamage() {
  // The edits at % hit the last glyph, so the others have been read by then: code 33 there repeats
  // the ! of glyph 13. The head is compared in order too. A head of set 4 with check 0 is reported
  // for its set, not its check, and height 7 is reported before the three-row glyphs are read as
  // seven-row ones.
  return {
      {"a character that is no digit or mark",
       withPart(3, [](std::string part) { return replaced(part, "37,%", "65,%"); }), 3,
       ExtensionState::damaged,
       " is damaged: set 3: glyph 21: character code 65 is no digit or punctuation mark"},
      {"a character given twice",
       withPart(3, [](std::string part) { return replaced(part, "37,%", "33,%"); }), 3,
       ExtensionState::damaged, " is damaged: set 3: glyph ! is given twice"},
      {"a row wider than the screen",
       withPart(3,
                [](std::string part) {
                  // 81 characters are one more than a row may have. Only row 1 is widened, and the
                  // message names it.
                  return replaced(part, "33,!,", "33," + std::string(81, '!') + ",");
                }),
       3, ExtensionState::damaged,
       " is damaged: set 3: glyph ! row 1 is longer than 80 characters"},
      {"an advance that is no number",
       withPart(3, [](std::string part) { return replaced(part, "37,%,%,%,1", "37,%,%,%,x"); }), 3,
       ExtensionState::damaged, " is damaged: set 3: glyph % advance holds \"x\", not a number"},
      {"an advance no line can start with",
       withPart(3, [](std::string part) { return replaced(part, "37,%,%,%,1", "37,%,%,%,78"); }), 3,
       ExtensionState::damaged,
       " is damaged: set 3: glyph % advance holds 78: with its row 1 of 1 it needs 81 columns to "
       "start a line, the screen has 80"},
      {"a negative advance",
       withPart(3, [](std::string part) { return replaced(part, "37,%,%,%,1", "37,%,%,%,-1"); }), 3,
       ExtensionState::damaged, " is damaged: set 3: glyph % advance holds -1, below 0"},
      {"more than its glyphs", withPart(3, [](std::string part) { return part + "extra\r\n"; }), 3,
       ExtensionState::damaged, " is damaged: set 3: the part holds more than its 21 glyphs"},
      {"another set's part",
       withPart(3, [](std::string part) { return replaced(part, headOf3(), "4,3,0,"); }), 3,
       ExtensionState::damaged, " is damaged: set 3: the part is set 4's"},
      {"drawn beside other letters",
       withPart(3, [](std::string part) { return replaced(part, headOf3(), "3,3,0,"); }), 3,
       ExtensionState::damaged,
       " is damaged: set 3: drawn beside other letters than the datafile's: out of step with it"},
      {"drawn for letters of another height",
       withPart(3, [](std::string part) { return replaced(part, "3,3,", "3,7,"); }), 3,
       ExtensionState::damaged,
       " is damaged: set 3: its glyphs are 7 rows high, its letters 3: out of step with the "
       "datafile"},
  };
}

// The lower case's index and parts.
std::vector<DamageCase> lowerCaseDamage() {
  const std::string good = goodExtension();
  // The length of the digits' extension is the byte at which the lower case's marker starts, since
  // the good extension begins with exactly those bytes.
  const std::size_t lowerIndex = digitsAloneExtension().size();
  // The same head as in the digits' part, but with the count and line end, as a set draws either
  // all 26 letters or none.
  const auto lowerHeadOf3 = [] {
    return "3,3," + std::to_string(charset::lettersCheck(source(3).set)) + ",26\r\n";
  };
  // The digits of set 3 are whole in these cases, yet the load as a whole is refused. Ending
  // exactly after set 54's part means no lower case, but as few as two bytes more must be a
  // complete index, as the last case shows.
  return {
      {"cut short in the lower case's index", good.substr(0, lowerIndex + 100), 1,
       ExtensionState::damaged, " is damaged: the lower case's index: the file ends early"},
      {"cut short in set 3's lower case",
       good.substr(0, lowerIndex + charset::kLowerCaseIndexSize + 40), 3, ExtensionState::damaged,
       " is damaged: set 3: the file ends early"},
      {"another marker after set 54's part", replaced(good, "lower case,1,54", "lower-case,1,54"),
       3, ExtensionState::damaged,
       " is damaged: the lower case's index: it does not begin with \"lower case\""},
      {"a later layout of the lower case", replaced(good, "lower case,1,", "lower case,2,"), 3,
       ExtensionState::damaged,
       " is damaged: the lower case's index: its layout is 2, this program reads layout 1"},
      {"half a lower case",
       withLowerCasePart(3,
                         [&](std::string part) {
                           // The inner call makes the head with count 5, and the outer one puts it
                           // in place of the true head. The 26 letters stay, so it is the count
                           // that is refused.
                           return replaced(part, lowerHeadOf3(),
                                           replaced(lowerHeadOf3(), ",26", ",5"));
                         }),
       3, ExtensionState::damaged,
       " is damaged: set 3, lower case: field count holds 5, neither 0 nor 26"},
      {"a capital among the lower case",
       withLowerCasePart(3, [](std::string part) { return replaced(part, "122,z", "90,z"); }), 3,
       ExtensionState::damaged,
       " is damaged: set 3, lower case: glyph 26: character code 90 is no lower-case letter"},
      {"a digit among the lower case",
       withLowerCasePart(3, [](std::string part) { return replaced(part, "122,z", "49,z"); }), 3,
       ExtensionState::damaged,
       " is damaged: set 3, lower case: glyph 26: character code 49 is no lower-case letter"},
      {"a letter given twice",
       withLowerCasePart(3, [](std::string part) { return replaced(part, "122,z", "97,z"); }), 3,
       ExtensionState::damaged, " is damaged: set 3, lower case: glyph a is given twice"},
      {"lower case drawn beside other letters",
       withLowerCasePart(
           3, [&](std::string part) { return replaced(part, lowerHeadOf3(), "3,3,0,26\r\n"); }),
       3, ExtensionState::damaged,
       " is damaged: set 3, lower case: drawn beside other letters than the datafile's: out of "
       "step with it"},
      {"bytes after set 54's part that are no index", good.substr(0, lowerIndex) + "\r\n", 3,
       ExtensionState::damaged, " is damaged: the lower case's index: the file ends early"},
  };
}

// A folder in the extension's place is no extension at all.
TEST_F(ExtensionLoaderTest, AFolderInItsPlaceIsNoExtension) {
  const std::string name = charset::extensionPath(datafile.path);
  // The path exists, so a test for existence alone would not be enough; the load has to see that
  // it is no regular file.
  std::filesystem::create_directory(name);
  charset::ExtraGlyphStore store(datafile.path);
  state::ExtraGlyphs glyphs;
  const charset::ExtensionLoad load = store.load(3, letters(3), glyphs);
  // Counted as missing, not damaged, though the problem still names the path.
  EXPECT_EQ(load.state, ExtensionState::missing);
  EXPECT_EQ(load.problem, name + ": not a regular file");
  EXPECT_EQ(glyphs.find('1'), nullptr);
}

// Whatever is wrong with the extension, the load says so, names the file and leaves no glyphs,
// not even those of the set before; the letters are never touched.
TEST_F(ExtensionLoaderTest, AMissingOrDamagedExtensionLoadsNothing) {
  const std::string good = goodExtension();
  const std::string name = charset::extensionPath(datafile.path);
  std::vector<DamageCase> cases = framingDamage();
  std::ranges::move(glyphDamage(), std::back_inserter(cases));
  std::ranges::move(lowerCaseDamage(), std::back_inserter(cases));
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears away the file of the case before, so that the case without an extension really finds
    // none. Removing a file that is not there is no error.
    std::filesystem::remove(name);
    if (c.extension) folder.write("$SETDATA.EXT", *c.extension);
    state::ExtraGlyphs glyphs;
    // Fills the glyphs from set 1 first, so that they hold a 1 and a set number. Finding them
    // empty later proves that the failed load cleared them.
    ASSERT_EQ(charset::readExtraGlyphs(good, name, 1, letters(1), glyphs).state,
              ExtensionState::loaded);
    // A new store for each case, so nothing it may have read from the previous file can affect the
    // verdict.
    charset::ExtraGlyphStore store(datafile.path);
    const charset::ExtensionLoad load = store.load(c.set, letters(c.set), glyphs);
    EXPECT_EQ(load.state, c.state);
    EXPECT_EQ(load.problem, name + c.problem);
    // Set 0 stands for no set, as sets count from 1.
    EXPECT_EQ(glyphs.set, 0);
    EXPECT_EQ(glyphs.find('1'), nullptr);
    EXPECT_EQ(glyphs.find('a'), nullptr);
    EXPECT_TRUE(fontkit::sameSet(datafile.characterSet, source(c.set).set));
    // Without a file there are no bytes to read from memory, so the second half does not apply.
    if (!c.extension) continue;
    // The same bytes in memory, as the builder reads them, give the same verdict.
    const state::CharacterSet lettersOfSet = datafile.characterSet;
    ASSERT_EQ(charset::readExtraGlyphs(good, name, 1, letters(1), glyphs).state,
              ExtensionState::loaded);
    // Given the same name as the file, so that the two problems can be compared word for word.
    const charset::ExtensionLoad inMemory =
        charset::readExtraGlyphs(*c.extension, name, c.set, lettersOfSet, glyphs);
    EXPECT_EQ(inMemory.state, c.state);
    EXPECT_EQ(inMemory.problem, load.problem);
    EXPECT_EQ(glyphs.find('1'), nullptr);
    EXPECT_EQ(glyphs.find('a'), nullptr);
  }
}

}  // namespace
