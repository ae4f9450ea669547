#include "text/center_tab.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "support/console_fixture.h"
#include "support/screen_golden.h"
#include "support/set_shape.h"
#include "text/single_line.h"

namespace {

namespace scan = console::scan;
using testsupport::blockRow;
using testsupport::makeSet;
using testsupport::SetShape;
constexpr auto blocks = testsupport::Letters::blocks;

class CenterTabTest : public testsupport::ConsoleTest {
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
  }
  // Runs the screen with the keys, then F10; every key must have been used.
  void run(const std::function<void(testsupport::MemoryBackend&)>& script) {
    script(backend);
    backend.pushExtended(scan::f10);
    text::centerText(con, palette, modes, set, text);
    EXPECT_EQ(keysUnread(), 0u);
  }
};

TEST_F(CenterTabTest, DrawsRulerListAndPrompt) {
  text.lines(1) = "  AB";
  text.lines(3) = "C";
  backend.recordWaits = true;
  run([](testsupport::MemoryBackend&) {});
  ASSERT_EQ(backend.waits.size(), 1u);
  const auto& screen = backend.waits[0];
  // The ruler, the offset, the list with labels on the lines that hold text, the prompt with
  // its one-column field, the lower frame.
  EXPECT_TRUE(testsupport::matchesGolden(screen, "text", "center_tab"));
  EXPECT_EQ(text.lines(1), "AB");  // leading blanks go for good
}

struct CentreCase {
  const char* name;
  SetShape shape;
  std::string line;
  int times;
  int offset;
};

TEST_F(CenterTabTest, CentringByReadingTheScreenBack) {
  SetShape blank{.letters = blocks, .width = 5, .advance = 5};
  const std::vector<CentreCase> cases = {
      {"w = 31 gives 24", {.letters = blocks, .width = 7, .advance = 7}, "ABCD", 1, 24},
      {"w = 80 gives 0",
       {.letters = blocks, .charSpacing = 0, .width = 10, .advance = 10},
       "ABCDEFGH",
       1,
       0},
      {"an empty drawing gives 40", blank, "a", 1, 40},
      {"centring twice gives the same offset",
       {.letters = blocks, .width = 7, .advance = 7},
       "ABCD",
       2,
       24},
      {"a glyph that would pass column 80 is not drawn",
       {.letters = blocks, .charSpacing = 0, .width = 10, .advance = 8},
       "ABCDEFGHIJ",
       1,
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text = {};
    set = makeSet(c.shape);
    set.glyphs(27).rows(1) = "     ";
    text.lines(1) = c.line;
    text.offsets(1) = 9;
    run([&](testsupport::MemoryBackend& b) {
      for (int i = 0; i < c.times; ++i) b.pushExtended(scan::altDigit(1));
    });
    EXPECT_EQ(text.offsets(1), c.offset);
    EXPECT_LE(text::rightmostColumn(con), 80);
    EXPECT_EQ(cells(5, 1, 80), std::string(80, ' '));  // one glyph row, nothing wrapped
    EXPECT_EQ(cells(2, 1, 3), " 0 ");                  // Alt-n leaves row 2 alone
  }
}

TEST_F(CenterTabTest, CentringStepsBackWhenBlankTailsWouldPassColumn80) {
  set.glyphs(1).rows(1) = "A" + std::string(60, ' ');
  set.rowPresent(2) = set.rowPresent(3) = 0;
  text.lines(1) = "A";
  run([](testsupport::MemoryBackend& b) { b.pushExtended(scan::altDigit(1)); });
  EXPECT_EQ(text.offsets(1), 19);  // (80 - 1) / 2 = 39 would put the tail beyond column 80
  EXPECT_EQ(cells(4, 20, 20), "A");
}

TEST_F(CenterTabTest, AltNumbers) {
  text.lines(1) = "AB";
  text.offsets(2) = 5;
  text.lines(5) = "AB";  // kept from a set with more lines
  run([](testsupport::MemoryBackend& b) {
    b.pushExtended(scan::altDigit(2));  // empty: nothing happens
    b.pushExtended(scan::altDigit(5));
  });
  EXPECT_EQ(text.offsets(2), 5);
  EXPECT_EQ(text.offsets(5), (80 - 11) / 2);
  EXPECT_EQ(cells(4, 35, 45), "AAAAA BBBBB");
}

struct MoveCase {
  const char* name;
  std::string line;
  int before;
  std::string keys;  // typed after "1" and Enter; Left and Right by their letters
  int after;
};

TEST_F(CenterTabTest, MoveMode) {
  const std::vector<MoveCase> cases = {
      {"M moves right, K left", "A", 10, "MMK", 11},
      {"lower-case letters do nothing", "A", 10, "mk", 10},
      {"< centres", "A", 10, "<", 37},
      {"Left stops at 0", "A", 1, "KKK", 0},
      {"Right is refused once column 79 is taken", "A", 72, "MMMM", 74},
      {"Right refused before a glyph would lose its blank tail", "B", 73, "MMMM", 75},
      {"Esc keeps the offset", "A", 10, "M\x1b", 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text = {};
    SetUp();
    set.glyphs(2).rows(1) = "BB   ";  // blank right part
    set.glyphs(2).rows(2) = "BB   ";
    set.glyphs(2).rows(3) = "BB   ";
    text.lines(1) = c.line;
    text.offsets(1) = c.before;
    run([&](testsupport::MemoryBackend& b) {
      b.pushText("1\r" + c.keys);
      if (c.keys.back() != '\x1b') b.pushText("\r");
    });
    EXPECT_EQ(text.offsets(1), c.after);
    const int start = c.after + 1;
    EXPECT_EQ(cells(4, start, start + 1), c.line + c.line);  // still drawn there
    EXPECT_LE(text::rightmostColumn(con), 79);
  }
}

// The line numbers run to maxLinesPerScreen (3 here), and no further.
TEST_F(CenterTabTest, TheLastShownLineIsTheLastThatMoves) {
  for (const int line : {3, 4}) {
    SCOPED_TRACE(line);
    text = {};
    text.lines(line) = "A";
    run([&](testsupport::MemoryBackend& b) { b.pushText(std::to_string(line) + "\rM\r"); });
    // Beyond the set, "M" and Enter only show the prompt again.
    EXPECT_EQ(text.offsets(line), line == 3 ? 1 : 0);
  }
}

// A glyph wider than the screen is never drawn, so nothing stops it but its start: Right
// moves the line until it would start beyond column 80.
TEST_F(CenterTabTest, ALineThatDrawsNothingMovesToOffset79AndNoFurther) {
  set = makeSet({.letters = blocks, .glyphHeight = 1, .width = 90, .advance = 90});
  text.lines(1) = "A";
  text.offsets(1) = 77;
  run([](testsupport::MemoryBackend& b) { b.pushText("1\rMMMM\r"); });
  EXPECT_EQ(text.offsets(1), 79);
  EXPECT_EQ(text::rightmostColumn(con), 0);
}

TEST_F(CenterTabTest, ArrowKeysAndF2) {
  text.lines(2) = "A";
  backend.recordWaits = true;
  run([](testsupport::MemoryBackend& b) {
    b.pushText("2\r");
    b.pushExtended(scan::right);
    b.pushExtended(scan::right);
    b.pushExtended(scan::left);
    b.pushExtended(scan::f2);
    b.pushText("\r");
  });
  EXPECT_EQ(text.offsets(2), 37);
  // The move-mode legend and row 2 as they stood before the first arrow.
  const auto& moving = backend.waits.at(2);
  EXPECT_TRUE(testsupport::matchesGolden(moving, "text", "center_tab_move"));
  EXPECT_EQ(cellsOf(backend.waits.at(3), 2, 1, 3), " 1 ");
}

TEST_F(CenterTabTest, PromptEntries) {
  struct EntryCase {
    const char* name;
    std::string typed;
    bool leaves;  // without the closing F10
  };
  const std::vector<EntryCase> cases = {
      {"0 leaves", "0\r", true},
      {"Esc leaves", "\x1b", true},
      {"an empty field only shows the prompt again", "\r", false},
      {"a letter is line 0", "x\r", false},
      {"a line beyond the set", "4\r", false},
      {"an empty line", "2\r", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text = {};
    SetUp();
    text.lines(1) = "A";
    text.lines(4) = "A";
    backend.pushText(c.typed);
    backend.pushExtended(scan::f10);
    text::centerText(con, palette, modes, set, text);
    EXPECT_EQ(keysUnread(), c.leaves ? 1u : 0u);
    while (backend.keysLeft() > 0) con.readKey();
  }
}

TEST_F(CenterTabTest, PreviewThenTheWorkAreaShowsTheLineAgain) {
  text.lines(1) = "A";
  text.lines(2) = "B";
  run([](testsupport::MemoryBackend& b) {
    b.pushText("2\rMM\r");
    b.pushExtended(scan::f5);
    b.pushPause();
    b.pushText("k");
  });
  EXPECT_EQ(cells(4, 3, 7), "BBBBB");
  EXPECT_EQ(cells(2, 1, 3), " 2 ");
  EXPECT_EQ(cells(16, 45, 45), "A");
}

TEST_F(CenterTabTest, RightmostColumnReadsRows4To12Only) {
  con.placeCursor(3, 80);
  con.printText("x");
  con.placeCursor(13, 80);
  con.printText("x");
  EXPECT_EQ(text::rightmostColumn(con), 0);
  con.placeCursor(12, 17);
  con.printText("x");
  con.placeCursor(4, 9);
  con.printText("x");
  EXPECT_EQ(text::rightmostColumn(con), 17);
}

}  // namespace
