/*
 * Follows a font set through the builder: text is parsed into a FontSource, buildSet checks it
 * against the rules, encodeRecord writes it as comma-separated lines, and layOutDatafile puts the
 * records at fixed positions. The cases start from a sound set or text made by the support helpers
 * and change a little of it, so the expected messages depend on those helpers' defaults. Generated
 * rows read as letter, two-digit set number and row, so "A071" is row 1 of A in set 7.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "charset/field_reader.h"
#include "charset/record_reader.h"
#include "charset/set_offsets.h"
#include "fontkit/datafile_writer.h"
#include "fontkit/font_source.h"
#include "fontkit/gallery.h"
#include "support/set_shape.h"

namespace {

using testsupport::fontText;
using testsupport::SetShape;
using testsupport::testSource;

TEST(FontSourceTest, DrawingsBecomeCodePageRows) {
  std::string text = fontText({.setNumber = 7});
  // The drawing is four characters but twelve bytes in UTF-8. It must count as four columns, or it
  // would differ in width from the other rows of A.
  text.replace(text.find("|A071|"), 6, "|█▀▄░|");
  const fontkit::FontSource source = fontkit::parseFontSource(text, "07-test.txt");
  EXPECT_EQ(source.name, "Test 7");
  EXPECT_EQ(source.set.setNumber, 7);
  EXPECT_EQ(source.set.glyphHeight, 3);
  // Rows and glyphs count from 1. The height is 3, so row 4 is the first one absent.
  EXPECT_EQ(source.set.rowPresent(3), 1);
  EXPECT_EQ(source.set.rowPresent(4), 0);
  // The four block characters as single bytes of code page 437.
  EXPECT_EQ(source.set.glyphs(1).rows(1), "\xdb\xdf\xdc\xb0");
  EXPECT_EQ(source.set.glyphs(26).rows(3), "Z073");
  // Glyph 27 is the space, after the letters 1 to 26.
  EXPECT_EQ(source.set.glyphs(27).rows(2), "    ");
  EXPECT_EQ(source.set.glyphs(27).advance, 4);
}

TEST(FontSourceTest, AFaultIsNamedWithItsLine) {
  const std::string good = fontText({.setNumber = 7});
  // Changes the first match only. The text to replace must occur, or replace throws for a position
  // past the end; a change in the helper's layout shows up that way.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"an unknown key", replaced("sizeRows 3", "sizeRow 3"), "x.txt:12: unknown key \"sizeRow\""},
      {"a key given twice", replaced("sizeRows 3", "sizeRows 3\nset 8"),
       "x.txt:13: key set given twice"},
      {"a key missing", replaced("sizeRows 3\n", ""),
       "key sizeRows is missing before the first glyph"},
      {"a word for a number", replaced("charSpacing 1", "charSpacing one"),
       "x.txt:8: charSpacing: \"one\" is not a 16-bit integer"},
      {"rowPresent with six values", replaced("rowPresent 1 1 1 0 0 0 0", "rowPresent 1 1 1 0 0 0"),
       "rowPresent takes 7 integer(s)"},
      {"a height the table cannot hold", replaced("glyphHeight 3", "glyphHeight 8"),
       "glyphHeight 8 is outside 3-7"},
      {"a glyph given twice", replaced("\nB 4\n", "\nA 4\n"), "glyph A given twice"},
      {"glyphs missing", good.substr(0, good.find("\nY 4")), "glyphs missing: Y Z space"},
      {"a row of another width", replaced("|C072|", "|C07|"),
       "glyph C row 2 is 3 wide, row 1 is 4"},
      {"a row without its bars", replaced("|C072|", "C072"),
       "glyph C row 2: expected a row between two '|'"},
      {"a character outside the code page", replaced("|C072|", "|C€72|"),
       "glyph C row 2: a character has no code-page-437 code"},
      {"a double quote", replaced("|C072|", "|C\"72|"), "a row may not hold the double quote"},
      {"a control character", replaced("|C072|", "|C☺72|"), "control characters"},
      {"a key among the glyphs", replaced("\nD 4\n", "\nset 3\nD 4\n"), "expected a glyph line"},
      {"too few rows at the end", good.substr(0, good.rfind("|    |")),
       "glyph space has too few rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      fontkit::parseFontSource(c.text, "x.txt");
      ADD_FAILURE() << "parsed without complaint";
    } catch (const fontkit::FontSourceError& error) {
      // Only a part of the message has to match, so the cases that leave out the file name and
      // line do not check them.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// One set to build and the problem it must raise. The shape covers what the helper can vary;
// change then edits the finished set for faults that only the drawings can show.
struct RuleCase {
  const char* name;
  // The number handed to buildSet, separate from shape.setNumber so that the two can disagree.
  int set;
  SetShape shape;
  std::function<void(state::CharacterSet&)> change;
  // Compared with the start of a problem, so a case may leave out the end of the text.
  std::string problem;  // empty: the set is sound
};
// Must stand before kRuleCases, which copies it while being initialized: objects in one source
// file are set up from top to bottom.
const std::function<void(state::CharacterSet&)> none = [](state::CharacterSet&) {};
// The base set is 3 rows high with a line advance of 4, so line n starts at row 1 + 4(n - 1): six
// lines end on row 23, a seventh on row 27. The sample grid starts at row 2, so with a line
// advance of 10 its third line starts at row 22 and row 3 of S falls on row 24. A grid of 3 x 8
// shows 24 letters, too few for 26, and is accepted only where no wider one fits. Set 54 has no
// record after it, hence no room limit.
const std::vector<RuleCase> kRuleCases = {
    {"a sound set", 3, {.setNumber = 3}, none, ""},
    {"one letter fewer than fit",
     3,
     {.setNumber = 3, .maxCharsPerLine = 14},
     none,
     "set 3: maxCharsPerLine 14: 15 letters of width 4 and advance 4 still fit"},
    {"one line fewer than fit",
     3,
     {.setNumber = 3, .maxLinesPerScreen = 5},
     none,
     "set 3: maxLinesPerScreen 5: one more line still fits above row 24"},
    {"a size that is not the cell size",
     3,
     {.setNumber = 3, .sizeColumns = 5},
     none,
     "set 3: the size shown, 3 x 5, is not the cell size 3 x 4"},
    {"a record too large for its room",
     3,
     {.setNumber = 3,
      .glyphHeight = 7,
      .maxLinesPerScreen = 3,
      .lineAdvance = 7,
      .rowPresent = {1, 1, 1, 1, 1, 1, 1},
      .sizeRows = 7},
     none,
     "set 3: the record takes 1076 bytes, its room is 537"},
    {"the last set has no room limit",
     54,
     {.setNumber = 54,
      .glyphHeight = 7,
      .maxLinesPerScreen = 3,
      .lineAdvance = 7,
      .rowPresent = {1, 1, 1, 1, 1, 1, 1},
      .sizeRows = 7},
     none,
     ""},
    {"a height of 2",
     3,
     {.setNumber = 3, .glyphHeight = 2, .rowPresent = {1, 1, 0, 0, 0, 0, 0}},
     none,
     "set 3: glyphHeight 2 is outside 3-7"},
    {"a row present above the height",
     3,
     {.setNumber = 3, .rowPresent = {1, 1, 1, 1, 0, 0, 0}},
     none,
     "set 3: rowPresent 4 marks a row above glyphHeight 3"},
    {"eight lines",
     3,
     {.setNumber = 3, .maxLinesPerScreen = 8, .lineAdvance = 2},
     none,
     "set 3: maxLinesPerScreen 8 is outside 1-7"},
    {"two equal letters",
     3,
     {.setNumber = 3},
     [](state::CharacterSet& s) { s.glyphs(15).rows = s.glyphs(17).rows; },
     "set 3: letters O and Q draw the same picture"},
    {"letters equal in their drawn rows only",
     3,
     {.setNumber = 3, .rowPresent = {1, 0, 1, 0, 0, 0, 0}},
     [](state::CharacterSet& s) {
       // Rows 1 and 3 become equal while row 2 still differs. Row 2 is not marked present, so it
       // is never drawn and must not save the pair.
       s.glyphs(2).rows(1) = s.glyphs(1).rows(1);
       s.glyphs(2).rows(3) = s.glyphs(1).rows(3);
     },
     "set 3: letters A and B draw the same picture"},
    {"a grid past column 79",
     3,
     {.setNumber = 3, .sampleRows = 2, .sampleColumns = 14},
     none,
     "set 3: sample letter N row 1 falls at row 2, columns 77-80"},
    {"a grid past row 23",
     3,
     {.setNumber = 3, .lineAdvance = 10, .sampleRows = 3},
     none,
     "set 3: sample letter S row 3 falls at row 24"},
    {"a grid of fewer than 26 cells where more fit",
     3,
     {.setNumber = 3, .sampleColumns = 8},
     none,
     "set 3: the sample grid of 3 x 8 shows 24 letters, but a wider grid still fits"},
    {"a grid of fewer than 26 cells that fills its area",
     54,
     {.setNumber = 54,
      .maxCharsPerLine = 5,
      .maxLinesPerScreen = 3,
      .lineAdvance = 7,
      .sampleRows = 3,
      .sampleColumns = 5,
      .advance = 12},
     none,
     ""},
    {"lines below row 23",
     3,
     {.setNumber = 3, .maxLinesPerScreen = 7},
     none,
     "set 3: 7 lines end on row 27, below row 23"},
    {"a line that wraps",
     3,
     {.setNumber = 3, .maxCharsPerLine = 16},
     none,
     "set 3: maxCharsPerLine 16: a line of letters of width 4 and advance 4 wraps at letter 16"},
    {"a line that wraps before its first letter",
     3,
     {.setNumber = 3, .sampleColumns = 1, .advance = 76},
     none,
     "set 3: maxCharsPerLine 15: a line of letters of width 4 and advance 76 wraps at letter 1"},
    {"a number that is not the file's", 4, {.setNumber = 3}, none, "set 4: the source says set 3"},
};

// The builder refuses every set that breaks a rule the screens rely on.
TEST(BuildSetTest, RefusesSetsThatBreakTheRules) {
  for (const RuleCase& c : kRuleCases) {
    SCOPED_TRACE(c.name);
    // The source is made afresh for each case, so one case's change cannot leak into the next.
    fontkit::FontSource source = testSource(c.shape);
    c.change(source.set);
    const fontkit::BuiltSet built = fontkit::buildSet(source, c.set);
    if (c.problem.empty()) {
      // The text after << is evaluated only when the check fails, so front() is not called on an
      // empty list.
      EXPECT_TRUE(built.problems.empty()) << built.problems.front();
      continue;
    }
    // One change can break several rules: a line advance of 10 pushes both the sample grid and the
    // six text lines off the screen. So the expected problem may stand anywhere in the list.
    bool found = false;
    for (const std::string& problem : built.problems) found |= problem.starts_with(c.problem);
    EXPECT_TRUE(found) << (built.problems.empty() ? "no problem found" : built.problems.front());
  }
}

// A blank at either end or a comma calls for quotes, because a bare field would lose the one and
// be split at the other. A blank inside, as in "a b", does not.
TEST(EncodeRecordTest, QuotesOnlyRowsThatNeedIt) {
  fontkit::FontSource source = testSource({.setNumber = 1});
  state::Glyph& a = source.set.glyphs(1);
  a.rows(1) = " ab";
  a.rows(2) = "a,b";
  a.rows(3) = "ab ";
  source.set.glyphs(2).rows(2) = "a b";
  const std::string record = fontkit::encodeRecord(source.set);
  std::vector<std::string> lines;
  // Splits at CR LF. A last line without it fails here instead of being dropped unseen.
  for (std::size_t at = 0; at < record.size();) {
    const std::size_t end = record.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    lines.push_back(record.substr(at, end - at));
    at = end + 2;
  }
  // One line for the set's numbers and one for each of the 27 glyphs, so the index of a line is
  // the number of its glyph.
  ASSERT_EQ(lines.size(), 28u);
  // In order: set, height, letters per line, lines per screen, line advance, character spacing,
  // the seven row flags, the sample grid 3 x 9 and the size 3 x 4.
  EXPECT_EQ(lines[0], "1,3,15,6,4,1,1,1,1,0,0,0,0,3,9,3,4");
  // The three rows of A, then its advance.
  EXPECT_EQ(lines[1], "\" ab\",\"a,b\",\"ab \",4");
  EXPECT_EQ(lines[2], "B011,a b,B013,4");
  EXPECT_EQ(lines[27], "\"    \",\"    \",\"    \",4");
}

// Whatever the builder writes, the loader reads back as drawn.
TEST(EncodeRecordTest, ReadsBackAsDrawn) {
  fontkit::FontSource source = testSource({.setNumber = 9});
  // Rows that are easy to lose on the way: blanks at both ends around a comma and high bytes, a
  // row of blanks only, and an empty one. The negative size checks that the sign survives.
  // buildSet is left out, since this is about the format and not the rules.
  source.set.glyphs(1).rows(1) = " \xdb,\xdb ";
  source.set.glyphs(3).rows(2) = "  ";
  source.set.glyphs(4).rows(1) = "";
  source.set.sizeRows = -3;
  const std::string record = fontkit::encodeRecord(source.set);
  // The reader is given a view of record, so record has to stay alive while it reads.
  charset::FieldReader reader{std::string_view(record)};
  state::CharacterSet loaded;
  charset::readRecord(reader, 9, loaded);
  EXPECT_TRUE(fontkit::sameSet(loaded, source.set));
}

TEST(LayOutDatafileTest, PutsEveryRecordAtItsPosition) {
  const std::vector<std::string> records = testsupport::testRecords();
  const std::string bytes = fontkit::layOutDatafile(records);
  for (int set = 1; set <= 54; ++set) {
    SCOPED_TRACE("set " + std::to_string(set));
    // Positions count from 1, so the byte at position p has index p - 1 in the string.
    const std::size_t p = static_cast<std::size_t>(charset::setPosition(set));
    const std::string& record = records[static_cast<std::size_t>(set - 1)];
    // Four fixed bytes stand straight before each record, at positions p - 4 to p - 1.
    EXPECT_EQ(bytes.substr(p - 5, 4), "\x01\r\n ");
    // The filler stands before the record's last line end.
    EXPECT_EQ(bytes.substr(p - 1, record.size() - 2), record.substr(0, record.size() - 2));
    // Before those four bytes comes the line end that closes the previous record's room; set 1 has
    // no record before it.
    if (set > 1) {
      EXPECT_EQ(bytes.substr(p - 7, 2), "\r\n");
    }
  }
  // The last record is not filled up, so the file ends with its own last byte.
  EXPECT_EQ(bytes.size(), charset::setPosition(54) - 1 + records[53].size());

  std::vector<std::string> tooLarge = records;
  // Set 3 has room for 537 bytes, so 538 is the smallest size that must be refused. Without the
  // refusal the record would run into the place of set 4.
  tooLarge[2] = std::string(538, 'x');
  EXPECT_THROW(fontkit::layOutDatafile(tooLarge), std::length_error);
}

TEST(LayOutDatafileTest, NamesEverySetWithoutASource) {
  std::vector<fontkit::FontSource> sources;
  // Stops at 52 so that two sets are missing, which shows that the builder gathers them all before
  // it throws.
  for (int set = 1; set <= 52; ++set) sources.push_back(testSource({.setNumber = set}));
  try {
    fontkit::buildDatafile(sources);
    ADD_FAILURE() << "built without sets 53 and 54";
  } catch (const fontkit::FontSourceError& error) {
    // The whole text is compared, so the order of the sets and the line end after each are fixed
    // too.
    EXPECT_EQ(std::string(error.what()), "set 53: no font source\nset 54: no font source\n");
  }
}

// Set 2 has a grid of nine columns, so the first line shows A to I, row 1 of each.
TEST(GalleryTest, DrawsTheSampleAsText) {
  const std::string text = fontkit::sampleAsText(testSource({.setNumber = 2}).set);
  EXPECT_TRUE(text.starts_with("  A021 B021 C021 D021 E021 F021 G021 H021 I021\n"));
  // The text runs from screen row 2 to row 12, the last row of the third grid line: 11 lines,
  // counting the empty one between grid lines.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11);  // grid rows at 2, 6 and 10
}

}  // namespace
