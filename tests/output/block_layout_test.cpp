#include "output/block_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using output::blockBytes;
using output::OutputFormat;

const std::string kPrefix = "\x1b[1;33;44m";
const std::string kBlank(80, ' ');

// 23 rows; the listed ones (1-based) hold a row of their own letter with a blank at the end.
std::vector<std::string> screenWith(std::initializer_list<int> filled) {
  std::vector<std::string> rows(23, kBlank);
  for (const int r : filled) {
    rows[static_cast<std::size_t>(r - 1)] = std::string(79, static_cast<char>('@' + r)) + " ";
  }
  return rows;
}

// The 80 cells of a row of screenWith: 79 of the letter and a blank.
std::string filledRow(char letter) {
  return std::string(79, letter) + " ";
}

TEST(BlockLayout, AnsiRowsGoBackToBackBetweenPrefixAndReset) {
  const auto rows = screenWith({1, 2, 3, 4, 5, 6, 7, 8, 9});
  const std::string bytes = blockBytes(OutputFormat::ansi, kPrefix, rows);

  EXPECT_EQ(bytes, "\x1b[1;33;44m\r\n" + filledRow('A') + filledRow('B') + filledRow('C') +
                       filledRow('D') + filledRow('E') + filledRow('F') + filledRow('G') +
                       filledRow('H') + filledRow('I') + "\x1b[0m\r\n \r\n");
  EXPECT_EQ(bytes.size(), kPrefix.size() + 2 + 9 * 80 + 6 + 3);
}

TEST(BlockLayout, AsciiRowsAreSeventyNineCharactersEachWithLineEnds) {
  auto rows = screenWith({1, 2});
  rows[0][78] = 'x';  // column 79 stays
  rows[0][79] = 'y';  // column 80 is dropped
  const std::string bytes = blockBytes(OutputFormat::ascii, "", rows);
  EXPECT_EQ(bytes, std::string(78, 'A') + "x\r\n" + std::string(79, 'B') + "\r\n \r\n");
  EXPECT_EQ(bytes.substr(77, 4), "Ax\r\n");
}

TEST(BlockLayout, BlankRowsAboveTheLastDrawnRowAreKeptAndBelowItDropped) {
  const auto rows = screenWith({3, 5});
  struct Case {
    const char* name;
    OutputFormat format;
    std::string expected;
  };
  const Case cases[] = {
      {"ansi", OutputFormat::ansi,
       std::string(160, ' ') + filledRow('C') + std::string(80, ' ') + filledRow('E') + " \r\n"},
      {"ascii", OutputFormat::ascii,
       std::string(79, ' ') + "\r\n" + std::string(79, ' ') + "\r\n" + std::string(79, 'C') +
           "\r\n" + std::string(79, ' ') + "\r\n" + std::string(79, 'E') + "\r\n \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(blockBytes(c.format, "", rows), c.expected);
  }
}

TEST(BlockLayout, AnEmptyPictureStillClosesWithTheOneBlankLine) {
  const auto rows = screenWith({});
  EXPECT_EQ(output::lastNonBlankRow(rows), 0);
  EXPECT_EQ(blockBytes(OutputFormat::ansi, "", rows), " \r\n");
  EXPECT_EQ(blockBytes(OutputFormat::ascii, "", rows), " \r\n");
  EXPECT_EQ(blockBytes(OutputFormat::ansi, kPrefix, rows), kPrefix + "\r\n\x1b[0m\r\n \r\n");
}

TEST(BlockLayout, OnlyBlanksCountAsEmpty) {
  auto rows = screenWith({});
  rows[22][0] = '\0';  // a code 0 cell is a character like any other
  EXPECT_EQ(output::lastNonBlankRow(rows), 23);
}

}  // namespace
