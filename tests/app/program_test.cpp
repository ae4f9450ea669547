// Whole runs of the program on the in-memory backend, with the built datafile.
#include "app/program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/console_fixture.h"

namespace {

using testsupport::ConsoleTest;

class ProgramTest : public ConsoleTest {
 protected:
  app::ProgramState program;
  void SetUp() override {
    const std::filesystem::path datafile = KALIGRON_DATAFILE;
    ASSERT_TRUE(std::filesystem::exists(datafile)) << datafile;
    setenv("KALIGRON", datafile.parent_path().c_str(), 1);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    unsetenv("KALIGRON");
  }
  int run(const std::string& commandLine = "") {
    return app::runProgram(con, program,
                           app::parseOptions(app::commandLineText({commandLine}), nullptr));
  }
  std::filesystem::path previous_;
};

TEST_F(ProgramTest, QuickExitEndsOnTheExitScreen) {
  keys("\rx");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(cells(5, 22, 36), "Kaligron  v1.31");
  EXPECT_EQ(con.cursorRow(), 23);
  EXPECT_EQ(con.cursorColumn(), 1);
  EXPECT_FALSE(program.datafile.channel);
  EXPECT_EQ(program.datafile.characterSet.setNumber, 1);
}

TEST_F(ProgramTest, NoAtTheQuestionKeepsTheMenuAndItsBar) {
  backend.recordWaits = true;
  keys("\r");
  key(console::scan::down);
  key(console::scan::down);
  keys("\x1bn");  // the question, answered no
  keys("\x1b\r");
  run();
  // The menu came back without a redraw, the bar still on item 3.
  const auto& afterNo = backend.waits[5];
  EXPECT_EQ(afterNo.at(6, 40).background, program.palette.menuBarColors.background);
  EXPECT_EQ(afterNo.rowBytes(18).substr(30, 18), std::string(18, ' '));
  EXPECT_EQ(program.menuPosition, app::MenuItem::centerText);
  EXPECT_EQ(cells(5, 22, 36), "Kaligron  v1.31");
}

TEST_F(ProgramTest, ShellComesBackToAFullyRedrawnMenu) {
  backend.recordWaits = true;
  keys("\rdx");
  run();
  EXPECT_EQ(backend.shells, 1);
  const auto& afterShell = backend.waits[2];
  EXPECT_EQ(afterShell.rowBytes(15).substr(29, 20), "Working File:  None ");
  EXPECT_EQ(program.menuPosition, app::MenuItem::quickExit);
}

TEST_F(ProgramTest, IntegrityTestRunsWithCheck) {
  backend.recordWaits = true;
  keys("\r q\r");  // title, the key after "Complete", then Quit and yes
  run("/chk");
  bool sawComplete = false;
  for (const auto& screen : backend.waits) {
    if (screen.rowBytes(14).find("Complete - Press key ") != std::string::npos) sawComplete = true;
  }
  EXPECT_TRUE(sawComplete);
  EXPECT_EQ(program.datafile.currentSet, 1);
}

}  // namespace
