// The search at start-up and the screen shown when the datafile is nowhere.
#include "app/missing_datafile_screen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/console_fixture.h"
#include "support/screen_golden.h"
#include "support/set_shape.h"
#include "support/temp_folder.h"

namespace {

using testsupport::TempFolder;

// In a folder of its own, so that no datafile of the build is found by its bare name.
class MissingDatafileTest : public testsupport::ConsoleTest {
 protected:
  MissingDatafileTest() : previousFolder_(std::filesystem::current_path()) {
    std::filesystem::current_path(work.path());
  }
  ~MissingDatafileTest() override { std::filesystem::current_path(previousFolder_); }

  TempFolder work;
  TempFolder elsewhere;

 private:
  std::filesystem::path previousFolder_;
};

TEST_F(MissingDatafileTest, NowhereShowsTheFailureScreen) {
  keys("ab");  // typed before the screen: flushed
  pause();
  keys("x");
  app::showMissingDatafile(con, palette);
  // Cleared in titleKeyColors, the cursor shown while it waits.
  EXPECT_TRUE(testsupport::matchesGolden(backend.lastShown, "app", "missing_datafile"));
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_EQ(con.cursorRow(), 23);
  EXPECT_EQ(con.cursorColumn(), 1);
}

// The build puts a datafile next to the tests, so the places searched are the test's own.
TEST_F(MissingDatafileTest, LocateEndsTheProgramWhenEveryCandidateMisses) {
  elsewhere.write("other-file", "x");
  pause();
  keys("\r");
  EXPECT_EQ(app::locateDatafile(
                con, palette,
                {"$SETDATA", (elsewhere.path() / "$SETDATA").string(), elsewhere.path().string()}),
            "");
  EXPECT_EQ(cells(13, 30, 47), "Press key to Exit ");
}

TEST_F(MissingDatafileTest, LocateTakesTheFirstCandidateThatExists) {
  const std::string found = elsewhere.write("$SETDATA", "x");
  EXPECT_EQ(app::locateDatafile(con, palette, {"$SETDATA", found}), found);
  EXPECT_EQ(backend.frames, 0);  // no screen
}

}  // namespace
