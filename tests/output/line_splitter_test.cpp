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

// Lines out of bytes that come a piece at a time.
Lines splitPieces(const std::vector<std::string>& pieces) {
  output::LineSplitter splitter;
  Lines lines;
  std::string line;
  for (const std::string& bytes : pieces) {
    splitter.feed(bytes);
    while (const auto piece = splitter.next()) {
      line.append(piece->text);
      if (!piece->endsLine) continue;
      lines.push_back(line);
      line.clear();
    }
  }
  if (splitter.finish()) lines.push_back(line);
  return lines;
}

TEST(LineSplitter, ALineAndItsEndMayComeInSeveralPieces) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    Lines lines;
  };
  const Case cases[] = {
      {"CR, then its LF", {"abc\r", "\ndef"}, {"abc", "def"}},
      {"CR, then another line end", {"abc\r", "\r\n"}, {"abc", ""}},
      {"a line in three pieces", {"ab", "", "c"}, {"abc"}},
      {"line ends one by one", {"\r", "\n", "\n"}, {"", ""}},
      {"a CR at the very end", {"x\r"}, {"x"}},
      {"nothing", {"", ""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(splitPieces(c.pieces), c.lines);
  }
}

class LineReaderTest : public testsupport::ConsoleTest {
 protected:
  Lines readAll(const std::string& bytes, bool stopAtEndOfFile) {
    output_testing::writeBytes("LINES.TXT", bytes);
    const state::OpenFile file = output::openForReading("LINES.TXT");
    output::LineReader reader(file.get(), stopAtEndOfFile, con);
    Lines lines;
    std::string line;
    while (const auto piece = reader.next()) {
      line.append(piece->text);
      if (!piece->endsLine) continue;
      lines.push_back(line);
      line.clear();
    }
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
    EXPECT_EQ(output::countLines("COUNT.TXT", con), c.count);
  }
}

}  // namespace
