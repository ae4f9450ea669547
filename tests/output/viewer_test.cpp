#include "output/viewer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "output_test_support.h"
#include "support/memory_backend.h"
#include "support/screen_golden.h"

namespace {

using console::scan::pgDn;
using console::scan::pgUp;
using output_testing::writeBytes;

std::string numberedLines(int count, const char* lineEnd = "\r\n") {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += "line " + std::to_string(i) + lineEnd;
  return bytes;
}

class ViewerTest : public output_testing::OutputTest {
 protected:
  ViewerTest() { backend.recordWaits = true; }
  // Clears whatever the field offers, then types the name and Enter.
  void typeName(std::string_view name) {
    for (int i = 0; i < 12; ++i) key(console::scan::del);
    keys(name);
    keys("\r");
  }
  void run() { viewFile(); }
  // The screen at a key wait, counted back from the last one.
  const console::ScreenModel& waitAt(std::size_t fromEnd) const {
    return backend.waits.at(backend.waits.size() - 1 - fromEnd);
  }
  static std::string bytes(const console::ScreenModel& screen, int r, int from, int to) {
    return screen.rowBytes(r).substr(static_cast<std::size_t>(from - 1),
                                     static_cast<std::size_t>(to - from + 1));
  }
};

TEST_F(ViewerTest, ShowsAShortFileOnOnePageWithTheEscPrompt) {
  writeBytes("SHORT.TXT", numberedLines(22));
  typeName("short.txt");
  keys("\x1b");
  run();
  const auto& end = waitAt(0);
  EXPECT_TRUE(testsupport::matchesGolden(waitAt(1), "output", "viewer_prompt"));
  // 22 lines under the status line with the name, the Esc prompt and the line count.
  EXPECT_TRUE(testsupport::matchesGolden(end, "output", "viewer_page"));
  EXPECT_EQ(workingFile.name, "SHORT.TXT");
  EXPECT_EQ(kept, state::KeepMenuScreen::redraw);
}

TEST_F(ViewerTest, PgUpStartsTheDisplayAgainAndEnterLeaves) {
  writeBytes("SHORT.TXT", numberedLines(22));
  typeName("SHORT.TXT");
  key(pgUp);
  keys("\r");
  run();
  EXPECT_EQ(bytes(waitAt(0), 1, 1, 6), "line 1");
  EXPECT_EQ(bytes(waitAt(0), 25, 37, 42), "<Esc> ");
  EXPECT_EQ(backend.keysLeft(), 0u);
}

TEST_F(ViewerTest, PromptsAfterTwentyThreeLinesThenEndsWithoutNewLines) {
  writeBytes("PAGE.TXT", numberedLines(23));
  typeName("PAGE.TXT");
  key(pgDn);
  keys("\x1b");
  run();
  const auto& page = waitAt(1);
  EXPECT_TRUE(testsupport::matchesGolden(page, "output", "viewer_page_full"));
  EXPECT_EQ(bytes(page, 25, 33, 46), "<PgDn>  <Esc> ");
  EXPECT_EQ(bytes(page, 1, 1, 6), "line 1");
  EXPECT_EQ(bytes(page, 23, 1, 7), "line 23");
  const auto& end = waitAt(0);
  EXPECT_EQ(bytes(end, 25, 33, 46), "<PgUp>  <Esc> ");
  EXPECT_EQ(bytes(end, 23, 1, 7), "line 23");
}

TEST_F(ViewerTest, KeysShareTheirNumbersWithCapitalLetters) {
  // Q is PgDn at the page prompt, I is PgUp at the end; q, i and Enter do nothing there.
  writeBytes("PAGES.TXT", numberedLines(30));
  typeName("PAGES.TXT");
  keys("q\rQ");  // page prompt: only Q goes on
  keys("iI");    // end prompt: I starts again
  keys("\x1b");  // first page prompt of the second display
  run();
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_EQ(bytes(waitAt(0), 25, 33, 46), "<PgDn>  <Esc> ");
  EXPECT_EQ(bytes(waitAt(0), 1, 1, 6), "line 1");
  EXPECT_EQ(bytes(waitAt(1), 23, 1, 7), "line 30");
  EXPECT_EQ(bytes(waitAt(1), 25, 33, 46), "<PgUp>  <Esc> ");
}

TEST_F(ViewerTest, ALongLineTakesTwoRowsButCountsAsOne) {
  const std::string wide = std::string(100, 'x') + "\r\n" + numberedLines(23);
  writeBytes("WIDE.TXT", wide);
  typeName("WIDE.TXT");
  key(pgDn);
  keys("\x1b");
  run();
  const auto& page = waitAt(1);
  // 22 lines after the long one fill the page; it scrolled its first row out of sight.
  EXPECT_EQ(bytes(page, 1, 1, 20), std::string(20, 'x'));
  EXPECT_EQ(bytes(page, 2, 1, 6), "line 1");
  EXPECT_EQ(bytes(page, 23, 1, 7), "line 22");
  EXPECT_EQ(bytes(page, 25, 68, 76), " 24 lines");
}

TEST_F(ViewerTest, ReadsLinuxLineEnds) {
  writeBytes("UNIX.TXT", numberedLines(3, "\n") + "no end");
  typeName("UNIX.TXT");
  keys("\x1b");
  run();
  EXPECT_EQ(bytes(waitAt(0), 3, 1, 7), "line 3 ");
  EXPECT_EQ(bytes(waitAt(0), 4, 1, 6), "no end");
  EXPECT_EQ(bytes(waitAt(0), 25, 68, 75), " 4 lines");
}

TEST_F(ViewerTest, FindsAFileWhoseNameOnDiskIsInSmallLetters) {
  writeBytes("notes.txt", "hello\n");
  typeName("Notes.txt");
  keys("\x1b");
  run();
  EXPECT_EQ(workingFile.name, "NOTES.TXT");
  EXPECT_EQ(bytes(waitAt(0), 1, 1, 5), "hello");
  EXPECT_EQ(bytes(waitAt(0), 25, 3, 11), "NOTES.TXT");
}

TEST_F(ViewerTest, NamesThatNameNoReadableFileGetTheMissingMessage) {
  writeBytes("A.TXT", "a\n");
  std::filesystem::create_directory("FOLDER");
  struct Case {
    const char* name;
    const char* typed;
  };
  const Case cases[] = {{"missing", "NONE.TXT"},
                        {"asterisk", "*.TXT"},
                        {"question mark", "?.TXT"},
                        {"directory", "folder"},
                        {"current folder", "."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend.waits.clear();
    workingFile.name = "OLD.ANS";
    typeName(c.typed);
    keys("x\x1b");  // only Esc dismisses the message
    keys("\x1b");   // and Esc at the prompt again leaves
    run();
    EXPECT_EQ(bytes(waitAt(1), 18, 26, 58), "File does not exist, press <Esc> ");
    if (std::string(c.name) == "missing") {
      EXPECT_TRUE(testsupport::matchesGolden(waitAt(1), "output", "viewer_missing"));
    }
    EXPECT_EQ(waitAt(1).at(18, 54).foreground, palette.keyColors.foreground);
    EXPECT_EQ(workingFile.name, "OLD.ANS");
    EXPECT_EQ(kept, state::KeepMenuScreen::keep);
    // The prompt came back with the name as typed, in capitals.
    EXPECT_EQ(bytes(waitAt(0), 18, 46, 45 + std::string(c.typed).size()),
              console::upperCased(c.typed));
  }
}

TEST_F(ViewerTest, AnEmptyFileTakesTheNameAndAsksAgain) {
  writeBytes("EMPTY.TXT", "");
  writeBytes("NEXT.TXT", "next\r\n");
  typeName("EMPTY.TXT");
  keys("\x1b");
  typeName("NEXT.TXT");
  keys("\x1b");
  run();
  bool sawEmpty = false;
  for (const auto& screen : backend.waits) {
    sawEmpty |= bytes(screen, 18, 20, 60) == "File has no data (0 length), press <Esc> ";
  }
  EXPECT_TRUE(sawEmpty);
  EXPECT_EQ(workingFile.name, "NEXT.TXT");
  EXPECT_EQ(bytes(waitAt(0), 1, 1, 4), "next");
}

TEST_F(ViewerTest, EscAtThePromptChangesNothingButRowEighteen) {
  workingFile.name = "ABCDEFGHIJKLMNOP.TXT";
  con.setColors(palette.bodyColors);
  con.clearScreen();
  con.placeCursor(15, 30);
  con.printText("Working File");
  const console::Cells before = con.screen().cells;
  keys("\x1b");
  viewFile();
  EXPECT_EQ(bytes(waitAt(0), 18, 46, 57), "ABCDEFGHIJKL");  // offered cut to the field
  EXPECT_EQ(workingFile.name, "ABCDEFGHIJKLMNOP.TXT");
  EXPECT_EQ(kept, state::KeepMenuScreen::keep);
  for (int i = 0; i < 25 * 80; ++i) {
    if (i / 80 + 1 == 18) continue;
    EXPECT_EQ(con.screen().cells[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]);
  }
}

TEST_F(ViewerTest, ShowsAnAnsFileThroughTheStreamUpToItsEndOfFileCharacter) {
  const std::string art = "\x1b[1;33;44m\r\n" + std::string(80, 'A') + std::string(80, 'B') +
                          "\x1b[0m\r\n \r\n\x1aSAUCE00 metadata";
  writeBytes("ART.ANS", art);
  typeName("art.ans");
  keys("\x1b");
  run();
  const auto& shown = waitAt(0);
  // The rows in the file's colours, nothing from the end-of-file mark on, the status line.
  EXPECT_TRUE(testsupport::matchesGolden(shown, "output", "viewer_ansi_page"));
}

}  // namespace
