// The shell on the real terminal: its screen, a shell that cannot start or stops itself, and
// what it inherits from the program.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "support/tmux.h"
#include "support/wrapped_program.h"

namespace {

namespace fs = std::filesystem;
using testsupport::paneRows;
using testsupport::TmuxSession;
using testsupport::WrappedProgram;

void toMainMenu(TmuxSession& pane) {
  ASSERT_TRUE(pane.waitForText("Press <Return>")) << pane.capture();
  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitForText("Working File:")) << pane.capture();
}

// From the title screen, the text "AB" entered and back at the menu.
void enterText(TmuxSession& pane) {
  toMainMenu(pane);
  pane.sendKeys({"e"});
  ASSERT_TRUE(pane.waitForText("Letters and Spaces ONLY")) << pane.capture();
  pane.sendText("AB");
  ASSERT_TRUE(pane.waitForText("AB ")) << pane.capture();
  pane.sendKeys({"F10"});
  ASSERT_TRUE(pane.waitForText("Working File:")) << pane.capture();
}

TEST(ShellOnTheTerminal, AShellThatCannotStartIsToldOnTheMenuAndNothingIsLost) {
  KALIGRON_SKIP_WITHOUT_TMUX();
  WrappedProgram run({KALIGRON_BINARY}, {{"SHELL", "/nonexistent/sh"}});
  auto& pane = run.session();
  enterText(pane);
  pane.sendKeys({"d"});
  ASSERT_TRUE(pane.waitForText("Cannot start the shell /nonexistent/sh: No such file or directory"))
      << pane.capture();
  auto rows = paneRows(pane.capture());
  EXPECT_EQ(rows[3],
            "│                    │       Select Character Set        │                     │")
      << "on the main menu";
  EXPECT_EQ(rows[20], "│" + std::string(32, ' ') + "Press <Esc>" + std::string(35, ' ') + "│");
  pane.sendKeys({"x", "Escape"});  // only Esc ends the message
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (pane.capture().find("Cannot start") != std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(pane.capture().find("Cannot start"), std::string::npos) << pane.capture();
  EXPECT_FALSE(run.waitForStatus(std::chrono::milliseconds(0))) << "the x was taken";
  pane.sendKeys({"p"});
  ASSERT_TRUE(pane.waitForText("Press Key")) << pane.capture();
  EXPECT_NE(pane.capture().find("▄█▀█▄ ██▀█▄"), std::string::npos) << "the text kept:\n"
                                                                   << pane.capture();
  pane.sendKeys({"z", "x"});
  EXPECT_EQ(run.waitForStatus(), 0);
  EXPECT_EQ(run.modesChanged(), "");
}

TEST(ShellOnTheTerminal, AShellThatStopsItselfIsContinuedAndExitStillReturns) {
  KALIGRON_SKIP_WITHOUT_TMUX();
  if (!fs::exists("/bin/bash")) GTEST_SKIP() << "no bash, whose suspend stops the shell";
  WrappedProgram run({KALIGRON_BINARY}, {{"SHELL", "/bin/bash"}, {"HOME", "/nonexistent"}});
  auto& pane = run.session();
  toMainMenu(pane);
  pane.sendKeys({"d"});
  ASSERT_TRUE(pane.waitForText("Enter 'EXIT' to return")) << pane.capture();
  // The sums show only once the shell has run them: typed, they are not yet done.
  pane.sendText("echo ready-$((1+1)); suspend -f");
  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitForText("ready-2")) << pane.capture();
  pane.sendText("echo going-on-$((2+3))");
  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitForText("going-on-5")) << "the shell stays stopped:\n" << pane.capture();
  pane.sendText("exit");
  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitForText("Select Character Set")) << pane.capture();
  pane.sendKeys({"x"});
  EXPECT_EQ(run.waitForStatus(), 0);
  EXPECT_EQ(run.modesChanged(), "");
}

TEST(ShellOnTheTerminal, TheShellGetsNoDescriptorOfTheProgram) {
  KALIGRON_SKIP_WITHOUT_TMUX();
  WrappedProgram run({KALIGRON_BINARY}, {{"SHELL", "/bin/sh"}, {"PS1", "shell-prompt$ "}});
  auto& pane = run.session();
  enterText(pane);  // the datafile has been read
  pane.sendKeys({"d"});
  ASSERT_TRUE(pane.waitForText("shell-prompt$")) << pane.capture();
  pane.sendText("ls -l /proc/$$/fd > fds.txt; exit");
  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitForText("Select Character Set")) << pane.capture();
  pane.sendKeys({"x"});
  EXPECT_EQ(run.waitForStatus(), 0);
  std::istringstream lines(run.readFile("fds.txt"));
  int count = 0;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t arrow = line.find(" -> ");
    if (arrow == std::string::npos) continue;
    const std::size_t blank = line.rfind(' ', arrow - 1);
    const int fd = std::stoi(line.substr(blank + 1, arrow - blank - 1));
    ++count;
    SCOPED_TRACE(line);
    // The shell's own (dash keeps its terminal at 10 and up) are not the program's.
    EXPECT_TRUE(fd <= 2 || fd >= 10);
    EXPECT_EQ(line.find("SETDATA"), std::string::npos);
  }
  EXPECT_GE(count, 3) << run.readFile("fds.txt");
}

// The shell runs on the terminal's own screen, under the program's last words, and the menu
// comes back fully drawn after it.
TEST(ShellOnTheTerminal, ShellKeepsItsHintInViewAndTheMenuComesBack) {
  KALIGRON_SKIP_WITHOUT_TMUX();
  WrappedProgram run({KALIGRON_BINARY}, {{"SHELL", "/bin/sh"}, {"PS1", "shell-prompt$ "}});
  auto& pane = run.session();
  ASSERT_TRUE(pane.waitForText("Press <Return>")) << pane.capture();
  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitForText("Working File:  None")) << pane.capture();
  pane.sendKeys({"d"});
  ASSERT_TRUE(pane.waitForText("shell-prompt$")) << pane.capture();
  {
    const auto rows = paneRows(pane.capture());
    EXPECT_EQ(rows[0], "Enter 'EXIT' to return to Kaligron");
    EXPECT_EQ(rows[1], "shell-prompt$");
  }
  pane.sendText("exit");
  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitForText("Working File:  None")) << pane.capture();
  const auto rows = paneRows(pane.capture());
  EXPECT_EQ(rows[3],
            "│                    │       Select Character Set        │                     │");
  pane.sendKeys({"x"});
  ASSERT_TRUE(pane.waitForText(WrappedProgram::kMarker)) << pane.capture();
  EXPECT_EQ(run.waitForStatus(), 0);
  EXPECT_EQ(run.modesChanged(), "");
}

}  // namespace
