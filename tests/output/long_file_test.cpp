// Files far beyond a page: lines of megabytes, with or without line ends. What a page shows
// of them is what printing each whole line shows, and their reading stops for a signal.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "console/console_failure.h"
#include "output/view_display.h"
#include "output/viewer.h"
#include "output_test_support.h"
#include "support/memory_backend.h"
#include "support/patterned_text.h"

namespace {

using output_testing::writeBytes;
using testsupport::patternedText;

class LongFileTest : public output_testing::OutputTest {
 protected:
  LongFileTest() { backend.recordWaits = true; }
};

TEST_F(LongFileTest, APageShowsALongLineAsPrintingItWholeShowsIt) {
  const std::string lines[] = {
      std::string(100, 'x'),
      patternedText(1921),
      patternedText(70000),  // across the seam of two reads
      patternedText(3 << 20, "\t\a\x1c\x1d\x1e\x1f", 997),
      patternedText(200000, "\x0b", 150001),
      patternedText(200000, "\x0c", 199001),
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(std::to_string(line.size()) + " bytes");
    writeBytes("LONG.TXT", line + "\r\nnext\r\n");
    backend.waits.clear();
    backend.beeps = 0;
    keys("\x1b");
    output::showPlainFile(con, palette, workingFile.name, "LONG.TXT", 2);

    testsupport::MemoryBackend wholeBackend;
    console::Console whole(wholeBackend);
    whole.setColors(console::kPlainColors);
    whole.clearTextArea();
    whole.printLine(line);
    whole.printLine("next");
    const console::ScreenModel& page = backend.waits.back();
    for (int row = 1; row <= console::kTextAreaBottom; ++row) {
      SCOPED_TRACE("row " + std::to_string(row));
      EXPECT_EQ(page.rowBytes(row), whole.screen().rowBytes(row));
    }
    EXPECT_EQ(backend.beeps, wholeBackend.beeps);
  }
}

TEST_F(LongFileTest, ASignalStopsTheReadingAtItsNextCheck) {
  struct Case {
    const char* name;
    std::string bytes;
    std::function<void()> read;
    int check;  // the one that finds the signal
  };
  const std::string oneLine(4 << 20, 'A');
  std::string shortLines;
  while (shortLines.size() < oneLine.size()) shortLines += "a short line\r\n";
  const auto counting = [this] {
    workingFile.name.clear();
    keys("LONG.TXT\r");
    viewFile();
  };
  const auto plain = [this] {
    output::showPlainFile(con, palette, workingFile.name, "LONG.TXT", 1);
  };
  const auto ansi = [this] { output::showAnsiFile(con, workingFile.name, "LONG.TXT"); };
  const Case cases[] = {
      {"counting one line", oneLine, counting, 9},
      {"counting short lines", shortLines, counting, 9},
      {"paging one line", oneLine, plain, 9},
      // Its first page is full before the second read: the signal comes with the first.
      {"paging short lines", shortLines, plain, 1},
      {"the ANSI display of one line", oneLine, ansi, 9},
      {"the ANSI display of short lines", shortLines, ansi, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes("LONG.TXT", c.bytes);
    backend.waits.clear();
    backend.interruptChecks = 0;
    backend.interruptAtCheck(c.check, SIGTERM);
    try {
      c.read();
      ADD_FAILURE() << "the reading was not interrupted";
    } catch (const console::Interrupted& interrupted) {
      EXPECT_EQ(interrupted.signalNumber, SIGTERM);
    }
    EXPECT_EQ(backend.interruptChecks, c.check);
    // Nothing of the file was waited on: the program ends from inside the reading.
    for (const auto& screen : backend.waits) {
      EXPECT_EQ(screen.rowBytes(25).find("<Esc> "), std::string::npos);
    }
  }
}

}  // namespace
