// -t takes the terminal's width, -r puts each band flush right within the width, -l undoes
// -c and -r, and the colours go by name as by number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_process.h"

namespace {

using testsupport::CliInput;
using testsupport::CliResult;
using testsupport::linesOf;

CliResult kaligron(const std::vector<std::string>& arguments, const CliInput& input = {}) {
  return testsupport::runCli(KALIGRON_BINARY, arguments, input);
}

std::size_t characters(const std::string& utf8) {
  std::size_t count = 0;
  for (const char ch : utf8) count += (ch & 0xC0) != 0x80;
  return count;
}

TEST(WidthAndJustification, FlushRightTerminalWidthAndLeft) {
  const CliResult right = kaligron({"-f", "1", "-r", "-w", "40", "HI"});
  ASSERT_EQ(right.status, 0) << right.err;
  // The left-justified rows moved right together, as far as the glyphs still fit the width:
  // further than centring moves them, and never past column 40.
  const std::vector<std::string> rows = linesOf(right.out);
  const std::vector<std::string> left = linesOf(kaligron({"-f", "1", "HI"}).out);
  const std::vector<std::string> centred =
      linesOf(kaligron({"-f", "1", "-c", "-w", "40", "HI"}).out);
  ASSERT_EQ(rows.size(), left.size());
  ASSERT_FALSE(rows.empty());
  const std::size_t shift = rows[0].size() - left[0].size();
  const std::size_t centredShift = centred[0].size() - left[0].size();
  EXPECT_GT(shift, centredShift);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i], std::string(shift, ' ') + left[i]);
    EXPECT_LE(characters(rows[i]), 40u);
  }

  CliInput columns;
  columns.environment = {{"COLUMNS", "40"}};
  EXPECT_EQ(kaligron({"-f", "1", "-r", "-t", "HI"}, columns).out, right.out)
      << "without a terminal, -t takes COLUMNS";
  CliInput none;
  none.environment = {{"COLUMNS", std::nullopt}};
  EXPECT_EQ(kaligron({"-f", "1", "-r", "-t", "HI"}, none).out,
            kaligron({"-f", "1", "-r", "-w", "80", "HI"}).out)
      << "and else 80";
  // The last of -l, -c and -r counts.
  EXPECT_EQ(kaligron({"-f", "1", "-r", "-w", "40", "-l", "HI"}).out,
            kaligron({"-f", "1", "HI"}).out);
  EXPECT_EQ(kaligron({"-f", "1", "-c", "-r", "-w", "40", "HI"}).out, right.out);
}

TEST(ColourNames, EachNameIsItsNumber) {
  const std::vector<std::pair<std::string, int>> names = {
      {"black", 0},      {"blue", 1},        {"Green", 2},          {"cyan", 3},
      {"red", 4},        {"magenta", 5},     {"brown", 6},          {"light-grey", 7},
      {"light gray", 7}, {"dark-grey", 8},   {"LIGHT_BLUE", 9},     {"light-green", 10},
      {"lightcyan", 11}, {"bright-red", 12}, {"light-magenta", 13}, {"yellow", 14},
      {"white", 15},
  };
  for (const auto& [name, number] : names) {
    SCOPED_TRACE(name);
    const std::string background = number == 1 ? "2" : "1";
    const CliResult byName = kaligron({"-E", "ans", "--fg", name, "--bg", background, "A"});
    ASSERT_EQ(byName.status, 0) << byName.err;
    EXPECT_EQ(byName.out,
              kaligron({"-E", "ans", "--fg", std::to_string(number), "--bg", background, "A"}).out);
  }
  // --blink is the number 16 above.
  EXPECT_EQ(kaligron({"-E", "ans", "--fg", "red", "--blink", "A"}).out,
            kaligron({"-E", "ans", "--fg", "20", "A"}).out);
}

}  // namespace
