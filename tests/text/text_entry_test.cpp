#include "text/text_entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "support/console_fixture.h"
#include "support/screen_golden.h"
#include "support/set_shape.h"
#include "text/glyph_sample.h"

namespace {

namespace scan = console::scan;
using testsupport::makeSet;
using testsupport::SetShape;
constexpr auto blocks = testsupport::Letters::blocks;

constexpr const char* kLongLine =
    "Error: Long line(s), edit/adjust characters.                     Press <Esc> ";

class TextEntryTest : public testsupport::ConsoleTest {
 protected:
  state::CharacterSet set;
  state::TextLayout text;

  void SetUp() override {
    set = makeSet({.letters = blocks,
                   .glyphHeight = 3,
                   .maxCharsPerLine = 10,
                   .maxLinesPerScreen = 3,
                   .width = 5,
                   .advance = 5});
    backend.recordWaits = true;
  }
  bool anyWaitShowed(int r, const std::string& shown) const {
    for (const auto& screen : backend.waits) {
      if (screen.rowText(r).find(shown) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(TextEntryTest, DrawsItsFixedTextsSampleAndFields) {
  text.lines(2) = "HI";
  backend.pushText("\x1b");
  text::enterText(con, palette, modes, set, text);
  // The fields centred for 10 characters at column 35, labelled right after them, no fourth
  // field; the fixed texts with their keys in keyColors; the sample "A" boxed, "Set" under it.
  EXPECT_TRUE(testsupport::matchesGolden(backend.waits.at(0), "text", "text_entry"));
}

TEST_F(TextEntryTest, GlyphSampleBoxFollowsTheSetsRows) {
  set = makeSet({.letters = blocks, .glyphHeight = 7, .width = 2});
  set.rowPresent(2) = 0;
  text::drawGlyphSample(con, palette, set, 1);
  // Row 2 absent: its screen row is left alone; the box as wide as the last row.
  EXPECT_TRUE(testsupport::matchesGolden(con.screen(), "text", "glyph_sample_of_seven_rows"));
}

struct FlowCase {
  const char* name;
  std::vector<std::string> before;  // TextLines 1..4
  std::function<void(testsupport::MemoryBackend&)> script;
  std::vector<std::string> after;
  std::vector<int> offsetsAfter;
};

const std::vector<FlowCase> kFlows = {
    {"F10 stores upper case and clears the shown offsets",
     {"abc", "de", "", "kept"},
     [](testsupport::MemoryBackend& b) { b.pushExtended(scan::f10); },
     {"ABC", "DE", "", "kept"},
     {0, 0, 0, 7}},
    {"typed letters become capitals, other characters are refused",
     {},
     [](testsupport::MemoryBackend& b) {
       b.pushText("a-b1 c");
       b.pushExtended(scan::f10);
     },
     {"AB C", "", "", ""},
     {0, 0, 0, 7}},
    {"moves between fields stop at the first and the last",
     {},
     [](testsupport::MemoryBackend& b) {
       b.pushText("A");
       b.pushExtended(scan::down);
       b.pushText("B\rC");
       b.pushExtended(scan::down);
       b.pushText("D");
       b.pushExtended(scan::up);
       b.pushText("E");
       b.pushExtended(scan::up);
       b.pushExtended(scan::up);
       b.pushText("F");
       b.pushExtended(scan::f10);
     },
     {"F", "E", "D", ""},
     {0, 0, 0, 7}},
    {"F5 stores, previews, then edits again from line 1",
     {"", "x"},
     [](testsupport::MemoryBackend& b) {
       b.pushExtended(scan::down);
       b.pushText("q");
       b.pushExtended(scan::f5);
       b.pushPause();
       b.pushText("k");  // ends the preview
       b.pushText("Z");  // back on line 1
       b.pushExtended(scan::f10);
     },
     {"Z", "Q", "", ""},
     {0, 0, 0, 7}},
    {"Esc empties only the shown lines",
     {"ONE", "TWO", "SIX", "FOUR"},
     [](testsupport::MemoryBackend& b) {
       b.pushText("X");
       b.pushText("\x1b");
     },
     {"", "", "", "FOUR"},
     {0, 0, 0, 7}},
    {"a stored line longer than the set allows is cut on entry",
     {"ABCDEFGHIJKLM", "", "", "ABCDEFGHIJKLM"},
     [](testsupport::MemoryBackend& b) { b.pushExtended(scan::f10); },
     {"ABCDEFGHIJ", "", "", "ABCDEFGHIJKLM"},
     {0, 0, 0, 7}},
};

TEST_F(TextEntryTest, EditingFlows) {
  for (const auto& c : kFlows) {
    SCOPED_TRACE(c.name);
    text = {};
    SetUp();
    for (std::size_t i = 0; i < c.before.size(); ++i)
      text.lines(static_cast<int>(i + 1)) = c.before[i];
    for (int i = 1; i <= 4; ++i) text.offsets(i) = i == 4 ? 7 : 3;
    c.script(backend);
    text::enterText(con, palette, modes, set, text);
    EXPECT_EQ(keysUnread(), 0u);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(text.lines(i), c.after.at(static_cast<std::size_t>(i - 1))) << "line " << i;
      EXPECT_EQ(text.offsets(i), c.offsetsAfter.at(static_cast<std::size_t>(i - 1)));
    }
  }
}

TEST_F(TextEntryTest, PreviewShowsTheBigLettersThenTheScreenAgain) {
  backend.pushText("AB");
  backend.pushExtended(scan::f5);
  backend.pushPause();
  backend.pushText("k");
  backend.pushExtended(scan::f10);
  text::enterText(con, palette, modes, set, text);
  ASSERT_GE(backend.waits.size(), 4u);
  const auto& preview = backend.waits[3];
  EXPECT_EQ(preview.rowText(1).substr(0, 12), "AAAAA BBBBB ");
  EXPECT_EQ(preview.rowText(25).substr(34, 10), "Press Key ");
  EXPECT_EQ(cells(11, 28, 50), "Letters and Spaces ONLY");  // drawn anew after the preview
}

TEST_F(TextEntryTest, F10ChecksOnlyWhenTheEstimateExceeds80) {
  // Nine-wide glyphs: five of them estimate 94 columns yet fit; eight wrap.
  set = makeSet({.letters = blocks, .maxCharsPerLine = 10, .maxLinesPerScreen = 2});

  text.lines(1) = "ABCD";  // estimate 75: no render at all
  backend.pushExtended(scan::f10);
  text::enterText(con, palette, modes, set, text);
  EXPECT_EQ(cells(11, 28, 50), "Letters and Spaces ONLY");

  text.lines(1) = "ABCDE";  // drawn, no long line, back to the menu without a key
  backend.pushExtended(scan::f10);
  text::enterText(con, palette, modes, set, text);
  EXPECT_EQ(cells(1, 1, 9), "AAAAAAAAA");
  EXPECT_EQ(row(25), std::string(80, ' '));
}

TEST_F(TextEntryTest, F10IsRefusedWhileALineWraps) {
  set = makeSet({.letters = blocks, .maxCharsPerLine = 10, .maxLinesPerScreen = 2});
  text.lines(1) = "ABCDEFGH";
  backend.pushExtended(scan::f10);
  backend.pushPause();
  backend.pushText("k");  // dismisses the long-line error
  backend.pushText("\x1b");
  text::enterText(con, palette, modes, set, text);
  EXPECT_TRUE(anyWaitShowed(25, kLongLine));
  EXPECT_TRUE(anyWaitShowed(11, "Letters and Spaces ONLY"));
  EXPECT_EQ(text.lines(1), "");
}

TEST_F(TextEntryTest, LongestLineWidth) {
  struct WidthCase {
    const char* name;
    SetShape shape;
    std::vector<std::string> lines;
    int expected;
  };
  const std::vector<WidthCase> cases = {
      {"row 1 plus advance per glyph, one column between",
       {.letters = blocks, .width = 9, .advance = 9},
       {"AB"},
       37},
      {"the widest line wins",
       {.letters = blocks, .width = 2, .advance = 3},
       {"A", "ABC", "AB"},
       17},
      {"all empty gives 0", {.letters = blocks}, {"", ""}, 0},
      {"charSpacing is not counted",
       {.letters = blocks, .charSpacing = 40, .width = 2, .advance = 3},
       {"AB"},
       11},
      {"cut before measuring",
       {.letters = blocks, .maxCharsPerLine = 2, .width = 1, .advance = 1},
       {"ABCDEF"},
       5},
      {"row 1 counts even when absent",
       {.letters = blocks, .glyphHeight = 0, .width = 4, .advance = 0},
       {"A"},
       4},
      {"only the shown lines",
       {.letters = blocks, .maxLinesPerScreen = 1, .width = 1, .advance = 1},
       {"A", "ABCDEF"},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text = {};
    set = makeSet(c.shape);
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      text.lines(static_cast<int>(i + 1)) = c.lines[i];
    EXPECT_EQ(text::longestLineWidth(set, text), c.expected);
  }
}

}  // namespace

namespace {

// What each field filter takes, and as what: capitals without the extension, the case as
// typed under it, a letter with diacritics only there.
TEST(EntryFilterTest, TakesWhatTheSetCanDraw) {
  const struct {
    int key;
    int capitals, capitalsAndExtras, asTyped, asTypedAndExtras;
  } cases[] = {
      {'a', 'A', 'A', 'a', 'a'}, {'Z', 'Z', 'Z', 'Z', 'Z'}, {' ', ' ', ' ', ' ', ' '},
      {'7', 0, '7', 0, '7'},     {'%', 0, '%', 0, '%'},     {'~', 0, 0, 0, 0},
      {0x82, 0, 0, 0x82, 0x82},  // é
      {0xE1, 0, 0, 0xE1, 0xE1},  // ß
      {0x92, 0, 0, 0x92, 0x92},  // Æ
      {0x9C, 0, 0, 0, 0},        // £, no letter
      {0xED, 0, 0, 0, 0},        // φ, no Latin letter
      {0x01, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(text::entryFilter(false, false)(c.key), c.capitals);
    EXPECT_EQ(text::entryFilter(true, false)(c.key), c.capitalsAndExtras);
    EXPECT_EQ(text::entryFilter(false, true)(c.key), c.asTyped);
    EXPECT_EQ(text::entryFilter(true, true)(c.key), c.asTypedAndExtras);
  }
}

}  // namespace
