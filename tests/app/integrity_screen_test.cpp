#include "app/integrity_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset/datafile.h"
#include "charset/datafile_check.h"
#include "charset/set_offsets.h"
#include "fontkit/datafile_writer.h"
#include "support/console_fixture.h"
#include "support/open_descriptors.h"
#include "support/screen_golden.h"
#include "support/set_shape.h"
#include "support/temp_folder.h"

namespace {

using testsupport::TempFolder;

const std::string& soundFile() {
  static const std::string bytes = fontkit::layOutDatafile(testsupport::testRecords());
  return bytes;
}

std::size_t separatorAt(int set) {
  return static_cast<std::size_t>(charset::setPosition(set) - charset::kSeparatorDistance - 1);
}

// Record `set` and its separator one byte earlier, the records after it where they were.
std::string withRecordMovedBack(int set) {
  std::string bytes = soundFile();
  bytes.erase(separatorAt(set) - 1, 1);
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(separatorAt(set + 1) - 1), ' ');
  return bytes;
}

// Record `set` and its separator one byte later, as when the record before it grew by a
// blank; a filler blank of `set` is dropped to keep the records after it in place.
std::string withRecordMovedOn(int set) {
  std::string bytes = soundFile();
  bytes.erase(separatorAt(set + 1) - 3, 1);  // filler stands before the record's last line end
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(separatorAt(set) - 2), ' ');
  return bytes;
}

std::string withoutSeparator(int set) {
  std::string bytes = soundFile();
  bytes[separatorAt(set)] = ' ';
  return bytes;
}

std::string withRecord(int set, const std::string& record) {
  std::vector<std::string> records = testsupport::testRecords();
  records[static_cast<std::size_t>(set - 1)] = record;
  return fontkit::layOutDatafile(records);
}

class DatafileCheckTest : public testsupport::ConsoleTest {
 protected:
  TempFolder folder;

  // The check with its key; nothing may stay open after it.
  bool check(const std::string& bytes) {
    path = folder.write("$SETDATA", bytes);
    keys("k");  // a key typed before the end counts
    const int descriptorsBefore = testsupport::openDescriptors();
    const bool passed = app::runIntegrityTest(con, path);
    EXPECT_EQ(testsupport::openDescriptors(), descriptorsBefore);
    return passed;
  }
  // The record the check stops at: the first whose separator or fields fail.
  int firstFailingSet() const { return charset::checkRecords(path).value_or(0); }
  std::string path;
  std::string percentage() const {
    std::string text = cells(10, 53, 57);
    return text.substr(0, text.find(' '));
  }
};

TEST_F(DatafileCheckTest, ASoundFilePassesWithAFullBar) {
  ASSERT_TRUE(check(soundFile()));
  // The full bar and the cursor shown while it waits.
  EXPECT_TRUE(testsupport::matchesGolden(backend.lastShown, "app", "integrity_complete"));
  EXPECT_FALSE(con.screen().cursor.visible);
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_EQ(firstFailingSet(), 0);
}

TEST_F(DatafileCheckTest, DamageShowsTheCorruptScreenWithThePercentageReached) {
  const std::string set54 = testsupport::testRecord({.setNumber = 54});
  struct Case {
    const char* name;
    std::string bytes;
    int failingSet;
    std::string percentage;
  };
  const std::vector<Case> cases = {
      {"record 12 moved back by one byte", withRecordMovedBack(12), 12, "20%"},
      {"record 12 moved on by one byte", withRecordMovedOn(12), 12, "20%"},
      {"the file cut inside set 54", soundFile().substr(0, separatorAt(54) + 4 + set54.size() / 2),
       54, "98%"},
      {"the separator of set 30 missing", withoutSeparator(30), 30, "53%"},
      {"the separator of set 1 missing", withoutSeparator(1), 1, ""},
      {"set 5 asks for 9 lines", withRecord(5, "5,3,9,9,4,1,1,1,1,0,0,0,0,3,9,3,4\r\n"), 5, "7%"},
      {"set 40 holds a word for a number",
       withRecord(40, "40,3,nine,3,4,1,1,1,1,0,0,0,0,3,9,3,4\r\n"), 40, "72%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    con.clearScreen();
    EXPECT_FALSE(check(c.bytes));
    if (c.failingSet == 12) {
      EXPECT_TRUE(testsupport::matchesGolden(backend.lastShown, "app", "integrity_corrupt"));
    }
    EXPECT_EQ(firstFailingSet(), c.failingSet);
    EXPECT_EQ(percentage(), c.percentage);
    EXPECT_EQ(cells(12, 24, 58), "The datafile '$SETDATA' is corrupt.");
    EXPECT_EQ(cells(14, 31, 49), "Press key to exit. ");
    EXPECT_EQ(backend.keysLeft(), 0u);
    EXPECT_EQ(con.cursorRow(), 23);
    EXPECT_EQ(con.cursorColumn(), 1);
  }
}

TEST_F(DatafileCheckTest, AFileThatCannotBeOpenedIsCorrupt) {
  keys("k");
  EXPECT_FALSE(app::runIntegrityTest(con, (folder.path() / "gone").string()));
  EXPECT_EQ(cells(10, 48, 52), ".... ");
  EXPECT_EQ(cells(12, 24, 58), "The datafile '$SETDATA' is corrupt.");
}

// The percentage after each set, read where the next set's separator is missing.
TEST_F(DatafileCheckTest, PercentagesGrowByOneAndEightyFiveHundredths) {
  const std::vector<std::pair<int, std::string>> shown = {
      {1, "1%"},  {2, "3%"},  {3, "5%"},   {4, "7%"},   {5, "9%"},   {6, "11%"},
      {7, "12%"}, {8, "14%"}, {20, "37%"}, {27, "49%"}, {53, "98%"},
  };
  for (const auto& [set, percent] : shown) {
    SCOPED_TRACE("after set " + std::to_string(set));
    con.clearScreen();
    EXPECT_FALSE(check(withoutSeparator(set + 1)));
    EXPECT_EQ(percentage(), percent);
  }
}

}  // namespace
