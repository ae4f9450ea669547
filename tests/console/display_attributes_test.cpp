// How console colours are shown on a terminal: pure functions, over fixed tables.
#include "console/display_attributes.h"

#include <gtest/gtest.h>

#include <string>

#include "console/colors.h"

namespace console {
namespace {

TEST(DisplayAttributes, ColorModeFollowsWhatTheTerminalOffers) {
  struct Case {
    bool hasColors;
    int colors;
    int combinations;
    ColorMode mode;
  };
  const Case cases[] = {
      {false, 0, 0, ColorMode::monochrome},         {true, 2, 2, ColorMode::monochrome},
      {true, 8, 32, ColorMode::monochrome},         {true, 8, 64, ColorMode::eightColors},
      {true, 16, 64, ColorMode::eightColors},       {true, 16, 128, ColorMode::sixteenColors},
      {true, 256, 65536, ColorMode::sixteenColors},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.colors) + " colours, " + std::to_string(c.combinations) +
                 " combinations");
    EXPECT_EQ(chooseColorMode(c.hasColors, c.colors, c.combinations), c.mode);
  }
}

TEST(DisplayAttributes, ConsoleColoursBecomeTheTerminalsColours) {
  // console:  0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 grey
  // terminal: 0 black 1 red  2 green 3 yellow 4 blue 5 magenta 6 cyan 7 white
  const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int c = 0; c < 8; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(swapRedAndBlue(c), expected[c]);
  }
}

TEST(DisplayAttributes, CellLooks) {
  struct Case {
    const char* name;
    ColorMode mode;
    int fg, bg;
    bool blink;
    CellLook look;  // the terminal's colours, bold, reverse, blink
  };
  // clang-format off
  const Case cases[] = {
      {"grey on black", ColorMode::sixteenColors, 7, 0, false, {7, 0, false, false, false}},
      {"black on black", ColorMode::sixteenColors, 0, 0, false, {0, 0, false, false, false}},
      {"bright white on blue", ColorMode::sixteenColors, 15, 1, false, {15, 4, false, false, false}},
      {"light red on cyan", ColorMode::sixteenColors, 12, 3, false, {9, 6, false, false, false}},
      {"blinking yellow on red", ColorMode::sixteenColors, 14, 4, true, {11, 1, false, false, true}},
      {"bright as bold on 8 colours", ColorMode::eightColors, 15, 1, false, {7, 4, true, false, false}},
      {"yellow is bold brown", ColorMode::eightColors, 14, 4, false, {3, 1, true, false, false}},
      {"grey on black, 8 colours", ColorMode::eightColors, 7, 0, false, {7, 0, false, false, false}},
      {"monochrome plain", ColorMode::monochrome, 7, 0, false, {0, 0, false, false, false}},
      {"monochrome reverse", ColorMode::monochrome, 0, 7, false, {0, 0, false, true, false}},
      {"monochrome bright", ColorMode::monochrome, 15, 0, true, {0, 0, true, false, true}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cellLook(c.mode, c.fg, c.bg, c.blink), c.look);
  }
}

TEST(DisplayAttributes, EveryColourCombinationKeepsItsOwnColours) {
  // The terminal's number of each console colour 0-15.
  const int terminal[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (ColorMode mode : {ColorMode::eightColors, ColorMode::sixteenColors}) {
    const int foregrounds = mode == ColorMode::sixteenColors ? 16 : 8;
    SCOPED_TRACE(foregrounds);
    for (int fg = 0; fg < foregrounds; ++fg) {
      for (int bg = 0; bg < 8; ++bg) {
        const CellLook look = cellLook(mode, fg, bg, false);
        EXPECT_EQ(look.foreground, terminal[fg]);
        EXPECT_EQ(look.background, terminal[bg]);
      }
    }
  }
}

}  // namespace
}  // namespace console
