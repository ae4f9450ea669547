#include "output/color_picker.h"

#include <gtest/gtest.h>

#include "output/ansi_prefix.h"
#include "output_test_support.h"
#include "support/memory_backend.h"
#include "support/screen_golden.h"

namespace {

using console::scan::down;
using console::scan::f10;
using console::scan::left;
using console::scan::right;
using console::scan::up;

std::string prefixFor(int foreground, int background) {
  return output::ansiPrefixFor(foreground, background);
}

TEST(AnsiPrefix, BuildsOneSequenceFromBothColours) {
  EXPECT_EQ(prefixFor(7, 0), "\x1b[37;40m");
  EXPECT_EQ(prefixFor(14, 1), "\x1b[1;33;44m");
  EXPECT_EQ(prefixFor(28, 7), "\x1b[1;5;31;47m");
  EXPECT_EQ(prefixFor(22, 5), "\x1b[1;5;33;45m");
}

// The intensity starts at 8 and the blink at 16: each limit and the value before it. 0, 8, 16
// and 24 never come from the picker's cycle, but the command line's colours reach them.
TEST(AnsiPrefix, IntensityAndBlinkStartAtTheirLimits) {
  EXPECT_EQ(prefixFor(0, 0), "\x1b[30;40m");
  EXPECT_EQ(prefixFor(7, 0), "\x1b[37;40m");
  EXPECT_EQ(prefixFor(8, 0), "\x1b[1;30;40m");
  EXPECT_EQ(prefixFor(15, 0), "\x1b[1;37;40m");
  EXPECT_EQ(prefixFor(16, 0), "\x1b[1;5;30;40m");
  EXPECT_EQ(prefixFor(24, 0), "\x1b[1;5;30;40m");
}

TEST(AnsiPrefix, SwapsRedAndBlueForEveryForegroundOfTheCycle) {
  // Console colour 1-7 (blue, green, cyan, red, magenta, brown, grey) to SGR 30 + n.
  // clang-format off
  const std::pair<int, const char*> foregrounds[] = {
      {1, "\x1b[34;40m"},       {2, "\x1b[32;40m"},       {3, "\x1b[36;40m"},
      {4, "\x1b[31;40m"},       {5, "\x1b[35;40m"},       {6, "\x1b[33;40m"},
      {7, "\x1b[37;40m"},       {9, "\x1b[1;34;40m"},     {10, "\x1b[1;32;40m"},
      {11, "\x1b[1;36;40m"},    {12, "\x1b[1;31;40m"},    {13, "\x1b[1;35;40m"},
      {14, "\x1b[1;33;40m"},    {15, "\x1b[1;37;40m"},    {17, "\x1b[1;5;34;40m"},
      {18, "\x1b[1;5;32;40m"},  {19, "\x1b[1;5;36;40m"},  {20, "\x1b[1;5;31;40m"},
      {21, "\x1b[1;5;35;40m"},  {22, "\x1b[1;5;33;40m"},  {23, "\x1b[1;5;37;40m"},
      {25, "\x1b[1;5;34;40m"},  {26, "\x1b[1;5;32;40m"},  {27, "\x1b[1;5;36;40m"},
      {28, "\x1b[1;5;31;40m"},  {29, "\x1b[1;5;35;40m"},  {30, "\x1b[1;5;33;40m"},
      {31, "\x1b[1;5;37;40m"},
  };
  // clang-format on
  for (const auto& [foreground, expected] : foregrounds) {
    SCOPED_TRACE(foreground);
    EXPECT_EQ(prefixFor(foreground, 0), expected);
  }
  const char* backgrounds[] = {"40", "44", "42", "46", "41", "45", "43", "47"};
  for (int background = 0; background <= 7; ++background) {
    SCOPED_TRACE(background);
    EXPECT_EQ(prefixFor(7, background), std::string("\x1b[37;") + backgrounds[background] + "m");
  }
}

class PickerTest : public output_testing::OutputTest {
 protected:
  void pick() { prefix = output::chooseOutputColors(con, palette, colors, set, text); }
  std::string prefix = "not picked";
};

TEST_F(PickerTest, DrawsTheBoxTheNumbersAndTheSample) {
  backend.recordWaits = true;
  keys("\r");
  pick();
  const console::ScreenModel& shown = backend.waits.at(0);
  EXPECT_TRUE(testsupport::matchesGolden(shown, "output", "color_picker"));
  EXPECT_EQ(prefix, "\x1b[37;40m");
}

TEST_F(PickerTest, ArrowsRunThroughTheColourCycles) {
  struct Case {
    int foreground, background;
    std::uint8_t key;
    int expectedForeground, expectedBackground;
  };
  const Case cases[] = {
      {7, 0, up, 9, 0},   {15, 0, up, 17, 0},   {23, 0, up, 25, 0},   {31, 0, up, 1, 0},
      {9, 0, down, 7, 0}, {17, 0, down, 15, 0}, {25, 0, down, 23, 0}, {1, 0, down, 31, 0},
      {7, 0, left, 7, 7}, {7, 7, right, 7, 0},  {7, 3, left, 7, 2},   {7, 3, right, 7, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.foreground << " on " << c.background << ", scan " << int(c.key));
    colors.foreground = c.foreground;
    colors.background = c.background;
    key(c.key);
    key(f10);
    pick();
    EXPECT_EQ(colors.foreground, c.expectedForeground);
    EXPECT_EQ(colors.background, c.expectedBackground);
  }
}

TEST_F(PickerTest, CapitalsShareTheNumbersOfTheirKeysAndSmallLettersDoNothing) {
  // "?" is F5: the text has a long line, so the preview ends on its message and takes "x".
  setText({"ABCDEFGHIJKLMNOPQRST"});
  keys("HHPHMMK?xhpkmd");
  keys("D");  // F10
  pick();
  EXPECT_EQ(colors.foreground, 10);
  EXPECT_EQ(colors.background, 1);
  EXPECT_EQ(prefix, "\x1b[1;32;44m");
  EXPECT_EQ(backend.keysLeft(), 0u);
}

TEST_F(PickerTest, ShorterNumberWipesTheSecondDigit) {
  colors.foreground = 11;
  backend.recordWaits = true;
  key(down);
  key(down);
  keys("\x1b");
  pick();
  EXPECT_EQ(bytesAt(18, 21, 24), "    ");  // blanked on the way out
  const console::ScreenModel& afterNine = backend.waits.at(2);
  EXPECT_EQ(afterNine.rowBytes(18).substr(20, 4), " 9  ");
  EXPECT_EQ(afterNine.at(21, 40).foreground, 9);
}

TEST_F(PickerTest, EscKeepsTheColoursButLeavesNoPrefixEvenAfterAPreview) {
  setText({"ABCDEFGHIJKLMNOPQRST"});  // long: the preview stops on its message
  key(up);
  key(console::scan::f5);
  keys("x\x1b");
  pick();
  EXPECT_EQ(colors.foreground, 9);
  EXPECT_TRUE(prefix.empty());
}

TEST_F(PickerTest, LeavesRowsSeventeenToTwentyTwoBlankInBodyColours) {
  con.setColors(0, 0);
  con.clearScreen();
  keys("\r");
  pick();
  for (int r = 17; r <= 22; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(bytesAt(r, 2, 78), std::string(77, ' '));
    EXPECT_EQ(colorsAt(r, 40), palette.bodyColors);
    EXPECT_EQ(colorsAt(r, 1), (console::ColorPair{0, 0}));  // the frame column is left alone
  }
}

}  // namespace
