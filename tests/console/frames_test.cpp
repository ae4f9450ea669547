// Frames and boxes, drawn cell by cell.
#include "console/frames.h"

#include <gtest/gtest.h>

#include "support/console_fixture.h"

namespace {

using console::Box;
using console::BoxLines;
using testsupport::ConsoleTest;

TEST_F(ConsoleTest, BoxOfTheMainMenuShape) {
  con.clearScreen();
  console::drawBox(con, {.top = 2,
                         .bottom = 13,
                         .left = 22,
                         .right = 58,
                         .lines = BoxLines::doubleTopAndBottom,
                         .colors = {4, 3},
                         .fill = true});
  EXPECT_EQ(
      cells(2, 22, 58), "╒" + [] {
        std::string s;
        for (int i = 0; i < 35; ++i) s += "═";
        return s;
      }() + "╕");
  for (int r = 3; r <= 12; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(cells(r, 22, 58), "│" + std::string(35, ' ') + "│");
    EXPECT_EQ(colorsAt(r, 30), (console::ColorPair{4, 3}));
  }
  EXPECT_EQ(cells(13, 22, 22), "╘");
  EXPECT_EQ(cells(13, 58, 58), "╛");
  EXPECT_EQ(cells(2, 21, 21), " ");
  EXPECT_EQ(con.screen().foreground, 7);
  EXPECT_EQ(con.screen().background, 0);
  EXPECT_EQ(con.cursorRow(), 14);
  EXPECT_EQ(con.cursorColumn(), 1);
}

TEST_F(ConsoleTest, BoxStylesAndFill) {
  struct Case {
    BoxLines lines;
    std::string topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
  };
  const Case cases[] = {{BoxLines::single, "┌", "─", "┐", "│", "└", "┘"},
                        {BoxLines::doubleLine, "╔", "═", "╗", "║", "╚", "╝"},
                        {BoxLines::doubleSides, "╓", "─", "╖", "║", "╙", "╜"},
                        {BoxLines::doubleTopAndBottom, "╒", "═", "╕", "│", "╘", "╛"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topLeft);
    con.setColors(console::kPlainColors);
    con.clearScreen();
    con.placeCursor(6, 12);
    con.printText("inside");
    console::drawBox(
        con, {.top = 5, .bottom = 8, .left = 10, .right = 20, .lines = c.lines, .colors = {0, 7}});
    EXPECT_EQ(cells(5, 10, 12), c.topLeft + c.horizontal + c.horizontal);
    EXPECT_EQ(cells(5, 20, 20), c.topRight);
    EXPECT_EQ(cells(6, 10, 20), c.vertical + " inside  " + c.vertical);  // fill off keeps it
    EXPECT_EQ(cells(8, 10, 10), c.bottomLeft);
    EXPECT_EQ(cells(8, 20, 20), c.bottomRight);
  }
  con.clearScreen();
  con.placeCursor(6, 12);
  con.printText("xx");
  console::drawBox(con, {.top = 5,
                         .bottom = 8,
                         .left = 10,
                         .right = 20,
                         .lines = BoxLines::none,
                         .colors = {0, 7},
                         .fill = true});
  EXPECT_EQ(cells(6, 10, 20), std::string(10, ' ') + " ");
  EXPECT_EQ(colorsAt(6, 19), (console::ColorPair{0, 7}));
  EXPECT_EQ(colorsAt(6, 20), (console::ColorPair{7, 0}));  // column right is left as it was
}

TEST_F(ConsoleTest, BoxShadowLiesLeftAndBelow) {
  con.clearScreen();
  console::drawBox(con, Box{.top = 3,
                            .bottom = 5,
                            .left = 10,
                            .right = 14,
                            .colors = {7, 1},
                            .shadow = true,
                            .fill = true});
  for (int r = 4; r <= 5; ++r) EXPECT_EQ(cells(r, 9, 9), "█");
  EXPECT_EQ(cells(6, 9, 15), "██████ ");
  EXPECT_EQ(cells(3, 9, 9), " ");
  EXPECT_EQ(colorsAt(6, 9), (console::ColorPair{0, 0}));
  EXPECT_EQ(con.screen().foreground, 0);
}

TEST_F(ConsoleTest, FramesLeaveOtherCellsAndNeverScroll) {
  con.clearScreen();
  con.placeCursor(5, 5);
  con.printText("middle");
  console::drawScreenFrame(con);
  EXPECT_EQ(cells(1, 1, 2), "┌─");
  EXPECT_EQ(cells(1, 80, 80), "┐");
  EXPECT_EQ(cells(12, 1, 1), "│");
  EXPECT_EQ(cells(12, 80, 80), "│");
  EXPECT_EQ(cells(25, 1, 1), "└");
  EXPECT_EQ(cells(25, 80, 80), "┘");
  EXPECT_EQ(cells(5, 5, 10), "middle");
  EXPECT_TRUE(con.screen().cursor.pendingWrap);
  EXPECT_EQ(con.screen().cursor.row, 25);

  con.clearScreen();
  console::drawLowerFrame(con);
  EXPECT_EQ(row(13), std::string(80, ' '));
  EXPECT_EQ(cells(14, 1, 1), "┌");
  EXPECT_EQ(cells(24, 80, 80), "│");
  EXPECT_EQ(cells(25, 80, 80), "┘");
}

}  // namespace
