#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "charset/datafile.h"
#include "charset/datafile_search.h"
#include "charset/test_fonts.h"
#include "support/console_fixture.h"

namespace {

using charset_testing::TempFolder;

// Runs in a folder of its own with KALIGRON as the test sets it; both are put back after.
class LocateTest : public testing_support::ConsoleTest {
 protected:
  LocateTest() : previousFolder_(std::filesystem::current_path()) {
    if (const char* value = std::getenv("KALIGRON")) previousKaligron_ = value;
    std::filesystem::current_path(work.path());
    unsetenv("KALIGRON");
  }
  ~LocateTest() override {
    std::filesystem::current_path(previousFolder_);
    if (previousKaligron_) {
      setenv("KALIGRON", previousKaligron_->c_str(), 1);
    } else {
      unsetenv("KALIGRON");
    }
  }

  TempFolder work;
  TempFolder elsewhere;

 private:
  std::filesystem::path previousFolder_;
  std::optional<std::string> previousKaligron_;
};

TEST_F(LocateTest, CandidatesComeInTheirOrder) {
  setenv("KALIGRON", "/opt/fonts/", 1);
  const auto candidates = charset::datafileCandidates();
  ASSERT_EQ(candidates.size(), 5u);
  EXPECT_EQ(candidates[0], "$SETDATA");
  EXPECT_EQ(candidates[1], "/KALIGRON/$SETDATA");
  EXPECT_EQ(candidates[2], "/opt/fonts//$SETDATA");  // the value is used unchanged
  const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(candidates[3], (exe / "$SETDATA").string());
  EXPECT_TRUE(candidates[4].ends_with("/share/kaligron/$SETDATA")) << candidates[4];

  unsetenv("KALIGRON");
  EXPECT_EQ(charset::datafileCandidates()[2], "/$SETDATA");  // the root folder
}

TEST_F(LocateTest, TheFirstExistingCandidateIsTaken) {
  work.write("$SETDATA", "x");
  elsewhere.write("$SETDATA", "y");
  setenv("KALIGRON", elsewhere.path().c_str(), 1);
  ASSERT_TRUE(charset::locateDatafile(con, st));
  EXPECT_EQ(st.datafilePath, "$SETDATA");  // the bare name: the current folder

  std::filesystem::remove(work.path() / "$SETDATA");
  ASSERT_TRUE(charset::locateDatafile(con, st));
  EXPECT_EQ(st.datafilePath, (elsewhere.path() / "$SETDATA").string());

  setenv("KALIGRON", (elsewhere.path().string() + "/").c_str(), 1);
  ASSERT_TRUE(charset::locateDatafile(con, st));
  EXPECT_EQ(st.datafilePath, elsewhere.path().string() + "//$SETDATA");
}

TEST_F(LocateTest, AFolderNamedLikeTheDatafileDoesNotCount) {
  std::filesystem::create_directory(work.path() / "$SETDATA");
  EXPECT_EQ(charset::firstExisting({"$SETDATA", "/nowhere/$SETDATA"}), "");
}

TEST_F(LocateTest, NowhereShowsTheFailureScreen) {
  st.palette = state::Palette::colour();
  keys("ab");  // typed before the screen: flushed
  pause();
  keys("x");
  charset::showMissingDatafile(con, st);
  EXPECT_EQ(cells(10, 14, 65), "Datafile '$SETDATA' is not in the current directory.");
  EXPECT_EQ(cells(11, 14, 65), "or is not  available.  Check  .DOC  for information.");
  EXPECT_EQ(cells(13, 30, 47), "Press key to Exit ");
  EXPECT_EQ(row(1), std::string(80, ' '));
  EXPECT_EQ(colorsAt(1, 1), (console::ColorPair{10, 1}));  // cleared in titleKeyColors
  EXPECT_EQ(colorsAt(10, 14), (console::ColorPair{10, 1}));
  EXPECT_TRUE(backend.lastShown.cursor.visible);  // while it waits
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_EQ(con.cursorRow(), 23);
  EXPECT_EQ(con.cursorColumn(), 1);
}

// The build puts a datafile next to the tests, so the places searched are the test's own.
TEST_F(LocateTest, LocateEndsTheProgramWhenEveryCandidateMisses) {
  elsewhere.write("other-file", "x");
  pause();
  keys("\r");
  EXPECT_FALSE(charset::locateDatafile(
      con, st, {"$SETDATA", (elsewhere.path() / "$SETDATA").string(), elsewhere.path().string()}));
  EXPECT_EQ(cells(13, 30, 47), "Press key to Exit ");
  EXPECT_TRUE(st.datafilePath.empty());
}

}  // namespace
