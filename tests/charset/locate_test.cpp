#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "charset/datafile_search.h"
#include "support/set_shape.h"
#include "support/temp_folder.h"

namespace {

using testsupport::TempFolder;

// Runs in a folder of its own with KALIGRON as the test sets it; both are put back after.
class LocateTest : public ::testing::Test {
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
  // the bare name: the current folder
  EXPECT_EQ(charset::firstExisting(charset::datafileCandidates()), "$SETDATA");

  std::filesystem::remove(work.path() / "$SETDATA");
  EXPECT_EQ(charset::firstExisting(charset::datafileCandidates()),
            (elsewhere.path() / "$SETDATA").string());

  setenv("KALIGRON", (elsewhere.path().string() + "/").c_str(), 1);
  EXPECT_EQ(charset::firstExisting(charset::datafileCandidates()),
            elsewhere.path().string() + "//$SETDATA");
}

TEST_F(LocateTest, AFolderNamedLikeTheDatafileDoesNotCount) {
  std::filesystem::create_directory(work.path() / "$SETDATA");
  EXPECT_EQ(charset::firstExisting({"$SETDATA", "/nowhere/$SETDATA"}), "");
}

}  // namespace
