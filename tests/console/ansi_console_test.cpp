// The ANSI console stream writing into the cells.
#include "console/ansi_console.h"

#include <gtest/gtest.h>

#include "support/console_fixture.h"

namespace {

using testsupport::ConsoleTest;

class AnsiTest : public ConsoleTest {
 protected:
  void SetUp() override {
    con.setColors(console::kPlainColors);
    con.clearScreen();
  }
  void write(std::string_view bytes) {
    console::AnsiConsole stream(con);
    stream.write(bytes);
  }
};

TEST_F(AnsiTest, SelectGraphicRendition) {
  struct Case {
    const char* name;
    std::string sequence;
    console::ColorPair colors;
  };
  const Case cases[] = {
      {"plain", "", {7, 0}},
      {"red on blue swaps the numbering", "\x1b[31;44m", {4, 1}},
      {"bright yellow", "\x1b[1;33m", {14, 0}},
      {"blink", "\x1b[5;37;40m", {23, 0}},
      {"reset", "\x1b[1;5;31;47m\x1b[0m", {7, 0}},
      {"empty parameters reset", "\x1b[32m\x1b[m", {7, 0}},
      {"bright off", "\x1b[1;36m\x1b[22m", {3, 0}},
      {"reverse", "\x1b[32;41m\x1b[7m", {4, 2}},
      {"default colours", "\x1b[32;41m\x1b[39;49m", {7, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    con.clearScreen();
    console::AnsiConsole stream(con);
    con.placeCursor(2, 1);
    stream.write(c.sequence);
    stream.write("X");
    EXPECT_EQ(cells(2, 1, 1), "X");
    EXPECT_EQ(colorsAt(2, 1), c.colors);
  }
  console::AnsiConsole stream(con);
  con.placeCursor(3, 1);
  stream.write("\x1b[1;3");
  stream.write("4mZ");
  EXPECT_EQ(colorsAt(3, 1), (console::ColorPair{9, 0}));
  EXPECT_EQ(con.screen().foreground, 7);  // the console's own colours stay the caller's
}

TEST_F(AnsiTest, CursorMovesAndErasing) {
  write("\x1b[5;10HA\x1b[2AB\x1b[3CC\x1b[20DD\x1b[7;7H\x1b[sF\x1b[1;1HG\x1b[uH");
  EXPECT_EQ(cells(5, 10, 10), "A");
  EXPECT_EQ(cells(3, 11, 11), "B");
  EXPECT_EQ(cells(3, 15, 15), "C");
  EXPECT_EQ(cells(3, 1, 1), "D");
  EXPECT_EQ(cells(7, 7, 7), "H");  // restored to where F went
  EXPECT_EQ(cells(1, 1, 1), "G");
  write("\x1b[40;99H");
  EXPECT_EQ(con.screen().cursor.row, 25);
  EXPECT_EQ(con.screen().cursor.column, 80);
  write("\x1b[2;1Habcdef\x1b[2;3H\x1b[K");
  EXPECT_EQ(cells(2, 1, 6), "ab    ");
  write("\x1b[2J");
  EXPECT_EQ(con.screen().text(), console::ScreenModel{}.text());
  EXPECT_EQ(con.screen().cursor.row, 1);
  write("\x1b[?7h\x1b[12;3zQ\x1b#");  // private and unknown sequences are consumed
  EXPECT_EQ(cells(1, 1, 1), "Q");
}

TEST_F(AnsiTest, SequencesOfOtherKindsAreConsumedWhole) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"OSC ended by BEL",
       "1A\x1b]0;T\x07"
       "B",
       "1AB"},
      {"OSC ended by ST", "2A\x1b]2;a title\x1b\\B", "2AB"},
      {"OSC over a line end",
       "3A\x1b]0;a\r\nb\x07"
       "B",
       "3AB"},
      {"ESC with an intermediate", "4A\x1b(0B", "4AB"},
      {"ESC with two intermediates", "5A\x1b$(BB", "5AB"},
      {"ESC # and its final", "6A\x1b#8B", "6AB"},
      {"DCS ended by ST", "7A\x1bPq#0;2;0;0;0\x1b\\B", "7AB"},
      {"APC and PM ended by ST", "8A\x1b_x\x1b\\\x1b^y\x1b\\B", "8AB"},
      {"a second ESC starts again", "9A\x1b\x1b[CB", "9A B"},
      {"ESC inside a string starts a sequence", "0A\x1b]0;t\x1b[CB", "0A B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    con.clearScreen();
    write(c.bytes);
    EXPECT_EQ(cells(1, 1, 6), c.shown + std::string(6 - c.shown.size(), ' '));
  }
  // The sequence inside the string still takes effect.
  con.clearScreen();
  write("\x1b]0;t\x1b[32mG");
  EXPECT_EQ(con.screen().at(1, 1).foreground, 2);
}

TEST_F(AnsiTest, ColumnEightyWrapsAndRow25LineFeedScrollsAll) {
  con.placeCursor(2, 1);
  write(std::string(80, 'a') + "b");
  EXPECT_EQ(cells(2, 80, 80), "a");
  EXPECT_EQ(cells(3, 1, 1), "b");

  for (int r = 1; r <= 25; ++r)
    con.mutableScreen().at(r, 1).ch = static_cast<std::uint8_t>('@' + r);
  con.placeCursor(25, 5);
  write("\r\nz");
  EXPECT_EQ(cells(1, 1, 1), "B");
  EXPECT_EQ(cells(24, 1, 1), "Y");
  EXPECT_EQ(cells(25, 1, 1), "z");
}

TEST_F(AnsiTest, ControlBytes) {
  con.placeCursor(4, 5);
  write("ab\bc\tX\rY");
  EXPECT_EQ(cells(4, 1, 9), "Y   ac  X");
  con.placeCursor(6, 1);
  write(std::string("\x01\x1a\x7f", 3));
  EXPECT_EQ(cells(6, 1, 3), "☺→⌂");
}

}  // namespace
