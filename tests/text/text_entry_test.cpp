#include "text/text_entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "test_sets.h"
#include "text/glyph_sample.h"
#include "text_fixture.h"

namespace {

namespace scan = console::scan;
using text_tests::makeSet;
using text_tests::SetShape;

constexpr const char* kLongLine =
    "Error: Long line(s), edit/adjust characters.                     Press <Esc> ";

class TextEntryTest : public text_tests::TextScreenTest {
 protected:
  void SetUp() override {
    set = makeSet({.rows = 3, .width = 5, .advance = 5, .maxChars = 10, .maxLines = 3});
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
  backend.type("\x1b");
  text::enterText(con, palette, modes, set, text);

  EXPECT_EQ(cells(11, 28, 50), "Letters and Spaces ONLY");
  EXPECT_EQ(cells(13, 37, 43), "Set 12 ");
  EXPECT_EQ(cells(14, 21, 61), "Maximun characters per line ......... 10 ");
  EXPECT_EQ(cells(15, 21, 60), "Maximun number of lines per screen .. 3 ");
  EXPECT_EQ(cells(17, 34, 45), "Editing Keys");
  EXPECT_EQ(cells(18, 16, 63), "<Home, End, Backspace, Return, Ins, ↑  ↓  →  ← >");
  EXPECT_EQ(cells(20, 30, 48), "<F5>........Preview");
  EXPECT_EQ(cells(21, 30, 47), "<F10>.......Finish");
  EXPECT_EQ(cells(22, 30, 59), "<Esc>.......Abort (nulls text)");
  const auto body = palette.bodyColors, key = palette.keyColors;
  for (auto [r, c] : {std::pair{18, 17},
                      {18, 23},
                      {18, 28},
                      {18, 39},
                      {18, 47},
                      {18, 52},
                      {18, 55},
                      {18, 58},
                      {18, 61},
                      {20, 31},
                      {21, 32},
                      {22, 33}}) {
    SCOPED_TRACE(std::to_string(r) + "/" + std::to_string(c));
    EXPECT_EQ(colorsAt(r, c), key);
  }
  EXPECT_EQ(colorsAt(18, 16), body);
  EXPECT_EQ(colorsAt(18, 21), body);
  EXPECT_EQ(colorsAt(20, 33), body);

  // Fields centred for 10 characters at column 35, labelled right after them.
  EXPECT_EQ(cells(3, 35, 52), "           Line 1 ");
  EXPECT_EQ(cells(4, 35, 52), "HI         Line 2 ");
  EXPECT_EQ(colorsAt(3, 35), (console::ColorPair{0, 7}));
  EXPECT_EQ(colorsAt(3, 44), (console::ColorPair{0, 7}));
  EXPECT_EQ(colorsAt(3, 45), body);
  EXPECT_EQ(cells(6, 35, 44), std::string(10, ' '));  // no fourth field
  EXPECT_EQ(cells(1, 1, 2), "┌─");

  // The sample "A" in a box as wide as its rows, "Set" under it.
  EXPECT_EQ(cells(3, 5, 15), "┌─────────┐");
  for (int r = 4; r <= 6; ++r) EXPECT_EQ(cells(r, 5, 15), "│  AAAAA  │");
  EXPECT_EQ(cells(7, 5, 15), "└─────────┘");
  EXPECT_EQ(cells(8, 7, 13), "Set 12 ");
  EXPECT_EQ(colorsAt(4, 8), (console::ColorPair{7, 0}));
}

TEST_F(TextEntryTest, GlyphSampleBoxFollowsTheSetsRows) {
  set = makeSet({.rows = 7, .width = 2});
  set.rowPresent(2) = 0;
  text::drawGlyphSample(con, palette, set, 1);
  EXPECT_EQ(cells(3, 5, 12), "┌──────┐");
  EXPECT_EQ(cells(5, 5, 12), "        ");  // row 2 absent: its screen row left alone
  EXPECT_EQ(cells(10, 5, 12), "│  AA  │");
  EXPECT_EQ(cells(11, 5, 12), "└──────┘");
  EXPECT_EQ(cells(12, 7, 13), "Set 12 ");
}

struct FlowCase {
  const char* name;
  std::vector<std::string> before;  // TextLines 1..4
  std::function<void(text_tests::PausingBackend&)> script;
  std::vector<std::string> after;
  std::vector<int> offsetsAfter;
};

TEST_F(TextEntryTest, EditingFlows) {
  using text_tests::PausingBackend;
  const std::vector<FlowCase> cases = {
      {"F10 stores upper case and clears the shown offsets",
       {"abc", "de", "", "kept"},
       [](PausingBackend& b) { b.press(scan::f10); },
       {"ABC", "DE", "", "kept"},
       {0, 0, 0, 7}},
      {"typed letters become capitals, other characters are refused",
       {},
       [](PausingBackend& b) {
         b.type("a-b1 c");
         b.press(scan::f10);
       },
       {"AB C", "", "", ""},
       {0, 0, 0, 7}},
      {"moves between fields stop at the first and the last",
       {},
       [](PausingBackend& b) {
         b.type("A");
         b.press(scan::down);
         b.type("B\rC");
         b.press(scan::down);
         b.type("D");
         b.press(scan::up);
         b.type("E");
         b.press(scan::up);
         b.press(scan::up);
         b.type("F");
         b.press(scan::f10);
       },
       {"F", "E", "D", ""},
       {0, 0, 0, 7}},
      {"F5 stores, previews, then edits again from line 1",
       {"", "x"},
       [](PausingBackend& b) {
         b.press(scan::down);
         b.type("q");
         b.press(scan::f5);
         b.pause();
         b.type("k");  // ends the preview
         b.type("Z");  // back on line 1
         b.press(scan::f10);
       },
       {"Z", "Q", "", ""},
       {0, 0, 0, 7}},
      {"Esc empties only the shown lines",
       {"ONE", "TWO", "SIX", "FOUR"},
       [](PausingBackend& b) {
         b.type("X");
         b.type("\x1b");
       },
       {"", "", "", "FOUR"},
       {0, 0, 0, 7}},
      {"a stored line longer than the set allows is cut on entry",
       {"ABCDEFGHIJKLM", "", "", "ABCDEFGHIJKLM"},
       [](PausingBackend& b) { b.press(scan::f10); },
       {"ABCDEFGHIJ", "", "", "ABCDEFGHIJKLM"},
       {0, 0, 0, 7}},
  };
  for (const auto& c : cases) {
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
  backend.type("AB");
  backend.press(scan::f5);
  backend.pause();
  backend.type("k");
  backend.press(scan::f10);
  text::enterText(con, palette, modes, set, text);
  ASSERT_GE(backend.waits.size(), 4u);
  const auto& preview = backend.waits[3];
  EXPECT_EQ(preview.rowText(1).substr(0, 12), "AAAAA BBBBB ");
  EXPECT_EQ(preview.rowText(25).substr(34, 10), "Press Key ");
  EXPECT_EQ(cells(11, 28, 50), "Letters and Spaces ONLY");  // drawn anew after the preview
}

TEST_F(TextEntryTest, F10ChecksOnlyWhenTheEstimateExceeds80) {
  // Nine-wide glyphs: five of them estimate 94 columns yet fit; eight wrap.
  set = makeSet({.maxChars = 10, .maxLines = 2});

  text.lines(1) = "ABCD";  // estimate 75: no render at all
  backend.press(scan::f10);
  text::enterText(con, palette, modes, set, text);
  EXPECT_EQ(cells(11, 28, 50), "Letters and Spaces ONLY");

  text.lines(1) = "ABCDE";  // drawn, no long line, back to the menu without a key
  backend.press(scan::f10);
  text::enterText(con, palette, modes, set, text);
  EXPECT_EQ(cells(1, 1, 9), "AAAAAAAAA");
  EXPECT_EQ(row(25), std::string(80, ' '));
}

TEST_F(TextEntryTest, F10IsRefusedWhileALineWraps) {
  set = makeSet({.maxChars = 10, .maxLines = 2});
  text.lines(1) = "ABCDEFGH";
  backend.press(scan::f10);
  backend.pause();
  backend.type("k");  // dismisses the long-line error
  backend.type("\x1b");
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
      {"row 1 plus advance per glyph, one column between", {.width = 9, .advance = 9}, {"AB"}, 37},
      {"the widest line wins", {.width = 2, .advance = 3}, {"A", "ABC", "AB"}, 17},
      {"all empty gives 0", {}, {"", ""}, 0},
      {"charSpacing is not counted", {.width = 2, .advance = 3, .charSpacing = 40}, {"AB"}, 11},
      {"cut before measuring", {.width = 1, .advance = 1, .maxChars = 2}, {"ABCDEF"}, 5},
      {"row 1 counts even when absent", {.rows = 0, .width = 4, .advance = 0}, {"A"}, 4},
      {"only the shown lines", {.width = 1, .advance = 1, .maxLines = 1}, {"A", "ABCDEF"}, 2},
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
