// The printing rules of the console: fit rule, pendingWrap, line ends, control codes, numbers.
#include <gtest/gtest.h>

#include "console/console_failure.h"
#include "support/console_fixture.h"
#include "support/memory_backend.h"
#include "support/patterned_text.h"

namespace {

using testsupport::ConsoleTest;
using testsupport::patternedText;

class PrintTest : public ConsoleTest {
 protected:
  void SetUp() override { con.clearScreen(); }
  // Puts a marker letter at the start of each row so scrolling is visible.
  void markRows() {
    for (int r = 1; r <= 25; ++r)
      con.mutableScreen().at(r, 1).ch = static_cast<std::uint8_t>('@' + r);
  }
  char marker(int r) const { return static_cast<char>(con.screen().at(r, 1).ch); }
};

struct FitCase {
  const char* name;
  int row, column;
  std::string text;
  int expectRow, expectStartColumn;  // where the text's first character lands
  int cursorRow, cursorColumn;       // cursorRow()/cursorColumn() afterwards
  bool pendingWrap;
};

TEST_F(PrintTest, FitRuleAndPendingWrap) {
  const FitCase cases[] = {
      {"3 chars at column 79 move to the next row", 5, 79, "ABC", 6, 1, 6, 4, false},
      {"3 chars at column 78 fill 78-80", 5, 78, "ABC", 5, 78, 6, 1, true},
      {"fits exactly from column 1", 5, 1, std::string(80, 'x'), 5, 1, 6, 1, true},
      {"one char at row 25 column 80", 25, 80, "Z", 25, 80, 24, 1, true},
      {"text of 81 from column 1 wraps, no fit move", 3, 1, std::string(81, 'y'), 3, 1, 4, 2,
       false},
      {"empty text never moves", 7, 50, "", 7, 50, 7, 50, false},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    con.clearScreen();
    con.placeCursor(c.row, c.column);
    con.printText(c.text);
    if (!c.text.empty()) {
      EXPECT_EQ(con.screen().at(c.expectRow, c.expectStartColumn).ch,
                static_cast<std::uint8_t>(c.text[0]));
    }
    EXPECT_EQ(con.cursorRow(), c.cursorRow);
    EXPECT_EQ(con.cursorColumn(), c.cursorColumn);
    EXPECT_EQ(con.screen().cursor.pendingWrap, c.pendingWrap);
  }
}

TEST_F(PrintTest, PendingWrapMovesOnBeforeTheNextCharacter) {
  con.placeCursor(2, 80);
  con.printText("A");
  EXPECT_TRUE(con.screen().cursor.pendingWrap);
  con.printText("B");
  EXPECT_EQ(row(2).back(), 'A');
  EXPECT_EQ(cells(3, 1, 1), "B");
  EXPECT_EQ(con.cursorColumn(), 2);
}

TEST_F(PrintTest, TextOf256OrMoreStartsOnANewRowEvenWhenItWouldFitNowhere) {
  con.placeCursor(1, 2);
  con.printText(std::string(256, 'q'));
  EXPECT_EQ(cells(1, 2, 2), " ");
  EXPECT_EQ(cells(2, 1, 1), "q");
}

TEST_F(PrintTest, LineEndScrollsRowsOneTo24AndKeepsRow25) {
  for (int startRow : {24, 25}) {
    SCOPED_TRACE(startRow);
    markRows();
    con.setColors(2, 5);
    con.placeCursor(startRow, 10);
    con.printLine("");
    EXPECT_EQ(marker(1), 'B');   // row 1 lost, row 2 moved up
    EXPECT_EQ(marker(23), 'X');  // old row 24
    EXPECT_EQ(row(24), std::string(80, ' '));
    EXPECT_EQ(colorsAt(24, 40), (console::ColorPair{2, 5}));
    EXPECT_EQ(marker(25), 'Y');  // untouched
    EXPECT_EQ(con.cursorRow(), 24);
    EXPECT_EQ(con.cursorColumn(), 1);
    con.setColors(console::kPlainColors);
  }
}

TEST_F(PrintTest, LongTextOnRow24ScrollsAtEachWrap) {
  markRows();
  con.placeCursor(24, 1);
  con.printText(std::string(160, 'w') + "!");
  EXPECT_EQ(marker(1), 'C');  // two wraps, two scrolls
  EXPECT_EQ(cells(24, 1, 1), "!");
  EXPECT_EQ(cells(23, 1, 80), std::string(80, 'w'));
  EXPECT_EQ(marker(25), 'Y');
}

TEST_F(PrintTest, ControlCodes) {
  con.placeCursor(3, 3);
  con.printText("\t|");
  EXPECT_EQ(cells(3, 3, 8), "      ");
  EXPECT_EQ(cells(3, 9, 9), "|");
  con.placeCursor(3, 9);
  con.printText("\t.");  // at a tab column already: at least one blank
  EXPECT_EQ(cells(3, 17, 17), ".");
  con.placeCursor(5, 5);
  con.printText("a\rb\nc");
  EXPECT_EQ(cells(5, 5, 5), "a");
  EXPECT_EQ(cells(6, 1, 1), "b");
  EXPECT_EQ(cells(7, 1, 1), "c");
  con.printText(
      "\x0b"
      "K");
  EXPECT_EQ(cells(1, 1, 1), "K");
  con.printText("\x07");
  EXPECT_EQ(backend.beeps, 1);

  struct Move {
    const char* name;
    int row, column;
    char code;
    int toRow, toColumn;
  };
  const Move moves[] = {
      {"right", 4, 10, 28, 4, 11},
      {"right from 80", 4, 80, 28, 5, 1},
      {"right at the corner stays", 24, 80, 28, 24, 80},
      {"left", 4, 10, 29, 4, 9},
      {"left from 1", 4, 1, 29, 3, 80},
      {"left at the corner stays", 1, 1, 29, 1, 1},
      {"up", 4, 10, 30, 3, 10},
      {"up at the top stays", 1, 10, 30, 1, 10},
      {"down", 4, 10, 31, 5, 10},
      {"down at 24 stays", 24, 10, 31, 24, 10},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    con.placeCursor(m.row, m.column);
    con.printText(std::string(1, m.code));
    EXPECT_EQ(con.screen().cursor.row, m.toRow);
    EXPECT_EQ(con.screen().cursor.column, m.toColumn);
  }
  con.placeCursor(2, 2);
  con.printText("\x0c");
  EXPECT_EQ(con.screen().text(), console::ScreenModel{}.text());
}

// Texts of any length give the screen their characters give printed one by one: the rows
// that scroll away unseen are never drawn, but nothing that stays in sight differs.
TEST_F(PrintTest, ALongTextEndsAsItsCharactersOneByOneEnd) {
  struct Start {
    const char* name;
    int row, column;
    bool pendingWrap;
  };
  const Start starts[] = {{"row 1 column 1", 1, 1, false},
                          {"mid-screen", 10, 37, false},
                          {"row 24 after column 80", 24, 80, true},
                          {"the bottom row", 25, 5, false},
                          {"the bottom row after column 80", 25, 80, true}};
  const std::string texts[] = {
      patternedText(1919), patternedText(1920), patternedText(1921), patternedText(2000),
      patternedText(2001), patternedText(3841), patternedText(100000),
      // Tabs, bells, home, clear, the four cursor moves and line ends among them.
      patternedText(50000, "\t\a\x1c\x1d\x1e\x1f", 97), patternedText(9000, "\x0b", 4001),
      patternedText(9000, "\x0c", 4999), patternedText(6000, "\x1e\x1e\x1e", 2500),
      patternedText(20000, "\n\r", 333)};
  for (const Start& start : starts) {
    for (const std::string& bytes : texts) {
      SCOPED_TRACE(std::string(start.name) + ", " + std::to_string(bytes.size()) + " bytes");
      testsupport::MemoryBackend oneByOneBackend;
      console::Console oneByOne(oneByOneBackend);
      for (console::Console* c : {&con, &oneByOne}) {
        c->setColors(30, 1);
        c->clearScreen();
        c->placeCursor(start.row, start.pendingWrap ? 79 : start.column);
        if (start.pendingWrap) c->printText("<>");
      }
      con.printText(bytes);
      if (start.column != 1 || start.pendingWrap) oneByOne.lineEnd();  // too long for any row
      for (const char c : bytes) oneByOne.printContinued(std::string_view(&c, 1));
      EXPECT_EQ(con.screen().cells, oneByOne.screen().cells);
      EXPECT_EQ(con.screen().cursor, oneByOne.screen().cursor);
      EXPECT_EQ(backend.beeps, oneByOneBackend.beeps);
      backend.beeps = 0;
    }
  }
}

TEST_F(PrintTest, NumberFormat) {
  struct Case {
    std::int32_t n;
    std::string text;
  };
  const Case cases[] = {{0, " 0 "},    {7, " 7 "},         {-3, "-3 "},
                        {-12, "-12 "}, {61379, " 61379 "}, {-2147483647 - 1, "-2147483648 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    con.clearScreen();
    con.placeCursor(2, 1);
    con.printNumber(c.n);
    EXPECT_EQ(cells(2, 1, static_cast<int>(c.text.size())), c.text);
    EXPECT_EQ(con.cursorColumn(), static_cast<int>(c.text.size()) + 1);
  }
  con.placeCursor(2, 79);
  con.printNumber(12, true);  // the whole number text goes through the fit rule
  EXPECT_EQ(cells(3, 1, 4), " 12 ");
  EXPECT_EQ(con.cursorRow(), 4);
}

TEST_F(PrintTest, PositionsOutsideTheScreenFail) {
  con.placeCursor(3, 4);
  for (auto [r, c] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}}) {
    EXPECT_THROW(con.placeCursor(r, c), console::ConsoleFailure);
    EXPECT_THROW(con.readScreenChar(r, c), console::ConsoleFailure);
  }
  EXPECT_EQ(con.cursorRow(), 3);
  EXPECT_EQ(con.cursorColumn(), 4);
}

TEST_F(PrintTest, ClearTextAreaKeepsRow25) {
  con.placeCursor(25, 1);
  con.printText("status");
  con.placeCursor(3, 3);
  con.printText("body");
  con.clearTextArea();
  EXPECT_EQ(cells(25, 1, 6), "status");
  EXPECT_EQ(row(3), std::string(80, ' '));
  EXPECT_EQ(con.cursorRow(), 1);
}

TEST_F(PrintTest, WaitKeyTakesTheNumberBeforeUpperCasing) {
  backend.pushText("Dd");
  backend.pushExtended(console::scan::f10);
  const auto upper = con.waitKey();
  const auto lower = con.waitKey();
  const auto f10 = con.waitKey();
  EXPECT_EQ(upper.number, 68);
  EXPECT_EQ(upper.text, "D");
  EXPECT_EQ(lower.number, 100);
  EXPECT_EQ(lower.text, "D");
  EXPECT_EQ(f10.number, 68);
  EXPECT_EQ(f10.text, std::string("\0D", 2));
  EXPECT_THROW(con.waitKey(), testsupport::ScriptExhausted);
}

TEST_F(PrintTest, SaveAndRestoreGiveBackTheCellsOnly) {
  con.placeCursor(4, 4);
  con.printText("kept");
  con.saveScreen();
  const console::Cells saved = con.screen().cells;
  con.setColors(14, 1);
  con.clearScreen();
  con.printText("scribble");
  con.restoreScreen();
  EXPECT_EQ(con.screen().cells, saved);
  EXPECT_EQ(colorsAt(1, 1), (console::ColorPair{7, 0}));
  EXPECT_EQ(con.screen().foreground, 14);  // current colours are not part of the save
}

}  // namespace
