#include "output/ansi_preview.h"

#include <gtest/gtest.h>

#include "output_test_support.h"
#include "support/screen_golden.h"

namespace {

const std::string kLongLine =
    "Error: Long line(s), edit/adjust characters.                     Press <Esc> ";

class PreviewTest : public output_testing::OutputTest {
 protected:
  PreviewTest() {
    con.setColors(15, 1);
    con.clearScreen();
    con.placeCursor(15, 30);
    con.printText("main menu");
    before = con.screen().cells;
    backend.recordWaits = true;
  }
  const console::ScreenModel& shown() const { return backend.waits.at(0); }

  console::Cells before;
};

TEST_F(PreviewTest, DrawsEveryGlyphRowInThePrefixColoursWithOneBlankAfterIt) {
  setText({"AB", "", "C"});
  // The preview flushes typed-ahead keys before its wait: this key comes during the wait.
  pause();
  keys("x");
  output::previewAnsi(con, set, text, "\x1b[1;33;44m");
  // Every glyph row in the prefix colours with one blank after it, the empty line keeping its
  // band, the light bar with "Press Key ".
  EXPECT_TRUE(testsupport::matchesGolden(shown(), "output", "ansi_preview"));
  EXPECT_TRUE(con.screen().cells == before);  // the screen is put back after the key
  EXPECT_FALSE(con.screen().cursor.visible);
}

TEST_F(PreviewTest, WrapsAtItsOwnLimitOfEighty) {
  // Two-column glyphs start at 1, 4, ... 76: the last ends at 80 exactly, where the render
  // (limit 79) would already wrap.
  set = output_testing::blockLetters(3, 2);
  setText({"ABCDEFGHIJKLMNOPQRSTUVWXYZ"});
  pause();
  keys("x");
  output::previewAnsi(con, set, text, "");
  EXPECT_EQ(shown().rowBytes(1).substr(72, 7), "YY ZZ  ");
  EXPECT_EQ(shown().rowText(4), std::string(80, ' '));
  EXPECT_EQ(shown().rowBytes(25).substr(34, 10), "Press Key ");
}

// One-column glyphs two apart: the 40th stands at column 79, where its row, its advance and
// the column come to 81, more than 80, and it wraps; 39 stay on the band.
TEST_F(PreviewTest, WrapsAGlyphWhoseRowAndAdvanceComeToMoreThanEighty) {
  set = output_testing::blockLetters(1, 1);
  for (const std::size_t glyphs : {39u, 40u}) {
    SCOPED_TRACE(glyphs);
    backend.waits.clear();
    setText({std::string(glyphs, 'A')});
    pause();
    keys("x");
    output::previewAnsi(con, set, text, "");
    EXPECT_EQ(shown().rowBytes(1).substr(76, 2), "A ");
    EXPECT_EQ(shown().rowBytes(2).substr(0, 2), glyphs == 40 ? "A " : "  ");
    EXPECT_EQ(shown().rowBytes(25).substr(0, kLongLine.size()) == kLongLine, glyphs == 40);
  }
}

TEST_F(PreviewTest, StopsAfterTheFirstWrappedLineAndPutsTheScreenBack) {
  setText({"ABCDEFGHIJKLMN", "Z"});
  keys("x");
  output::previewAnsi(con, set, text, "");
  // The first line drawn to its end on two bands, the second not at all, the message.
  EXPECT_TRUE(testsupport::matchesGolden(shown(), "output", "ansi_preview_long_line"));
  EXPECT_EQ(backend.beeps, 1);
  EXPECT_TRUE(con.screen().cells == before);
  EXPECT_FALSE(con.screen().cursor.visible);
  EXPECT_EQ(con.screen().foreground, 7);
}

TEST_F(PreviewTest, TrapsAPictureRunningOffTheScreen) {
  struct Case {
    const char* name;
    int offset;
    std::initializer_list<std::string> text;
  };
  const Case cases[] = {
      {"beyond column 80", 75, {"AB"}},
      {"below row 25", 0, {"A", "B", "C", "D", "E", "F", "G"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend.waits.clear();
    set = output_testing::blockLetters(4);
    text.offsets(1) = c.offset;
    setText(c.text);
    keys("x");
    output::previewAnsi(con, set, text, "\x1b[37;40m");
    ASSERT_EQ(backend.waits.size(), 1u);
    EXPECT_EQ(shown().rowBytes(25).substr(0, 77), kLongLine);
    EXPECT_TRUE(con.screen().cells == before);
  }
}

}  // namespace
