#include "output/line_splitter.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "output/view_file.h"
#include "output_test_support.h"

namespace {

using Lines = std::vector<std::string>;

TEST(LineSplitter, EndsLinesAtCrLfCrOrLf) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"no line end", "abc", {"abc"}},
      {"CR LF", "ab\r\ncd\r\n", {"ab", "cd"}},
      {"LF only", "ab\ncd\n", {"ab", "cd"}},
      {"CR only", "ab\rcd", {"ab", "cd"}},
      {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"CR CR LF is two ends", "a\r\r\n", {"a", ""}},
      {"LF CR is two ends", "\n\r", {"", ""}},
      {"blank lines", "\r\n\r\n", {"", ""}},
      {"other bytes stay", std::string("\x1b[0m\x1a\0z", 7), {std::string("\x1b[0m\x1a\0z", 7)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(output::splitLines(c.bytes), c.lines);
  }
}

TEST(LineSplitter, WaitsForMoreBytesWhenTheLineEndIsUndecided) {
  EXPECT_FALSE(output::findLineBreak("abc", false));
  EXPECT_FALSE(output::findLineBreak("abc\r", false));  // an LF may follow
  const auto atEnd = output::findLineBreak("abc\r", true);
  ASSERT_TRUE(atEnd);
  EXPECT_EQ(atEnd->length, 3u);
  EXPECT_EQ(atEnd->consumed, 4u);
  EXPECT_FALSE(output::findLineBreak("", true));
}

class LineReaderTest : public ::testing::Test {
 protected:
  Lines readAll(const std::string& bytes, bool stopAtEndOfFile) {
    output_testing::writeBytes("LINES.TXT", bytes);
    const state::OpenFile file = output::openForReading("LINES.TXT");
    output::LineReader reader(file.get(), stopAtEndOfFile);
    Lines lines;
    while (auto line = reader.nextLine()) lines.push_back(*line);
    return lines;
  }
  output_testing::ScratchFolder folder;
};

TEST_F(LineReaderTest, KeepsACrLfSplitAcrossReadsAsOneLineEnd) {
  for (const std::size_t before : {65535u, 65536u, 65537u}) {
    SCOPED_TRACE(before);
    const std::string first(before, 'x');
    EXPECT_EQ(readAll(first + "\r\ny", false), (Lines{first, "y"}));
  }
}

TEST_F(LineReaderTest, StopsAtTheEndOfFileCharacterOnlyWhenAsked) {
  const std::string bytes = "art\r\nmore\x1aSAUCE\r\nx";
  EXPECT_EQ(readAll(bytes, true), (Lines{"art", "more"}));
  EXPECT_EQ(readAll(bytes, false), (Lines{"art", "more\x1aSAUCE", "x"}));
}

TEST_F(LineReaderTest, CountsLinesOfNonEmptyFilesFromOne) {
  struct Case {
    const char* name;
    std::string bytes;
    std::int32_t count;
  };
  const Case cases[] = {
      {"empty", "", 0},        {"one blank line", "\r\n", 1},
      {"no line end", "x", 1}, {"last line without end", "a\nb", 2},
      {"lone CR", "\r", 1},    {"many", std::string(40000, '\n'), 40000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    output_testing::writeBytes("COUNT.TXT", c.bytes);
    EXPECT_EQ(output::countLines("COUNT.TXT"), c.count);
  }
}

}  // namespace
