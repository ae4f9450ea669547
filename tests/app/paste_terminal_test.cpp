// Pasted text and keys typed ahead on a real terminal (tmux) that offers bracketed paste: a
// paste is text for the field being edited and never drives the menus, no key meant for the
// program reaches the shell or comes back from it, and the terminal's paste mode is off again
// however the program ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/wrapped_program.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::WrappedProgram;

constexpr const char* kMenu = "Working File:";
// A paste that, taken as keys, ends a text field with F10 and starts the shell with D.
constexpr const char* kHostilePaste = "HELLO\033[21~Decho pwned > PWNED\r";

class PasteTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override { KALIGRON_SKIP_WITHOUT_TMUX(); }

  // The program on a terminal whose description offers bracketed paste, at its main menu.
  // The command runs in a shell that, once the program has ended, reads one line and shows
  // its bytes.
  void start() {
    run_ = std::make_unique<WrappedProgram>(
        std::vector<std::string>{"/bin/sh", "-c",
                                 "ulimit -c 0; \"$0\"; code=$?; echo after-the-program; "
                                 "head -n 1 | od -An -c; exit $code",
                                 KALIGRON_BINARY},
        std::vector<std::pair<std::string, std::string>>{
            {"TERM", "tmux-256color"},
            {"SHELL", "/bin/sh"},
            {"PS1", "shell-prompt$ "},
            // A crash ends the program as it would without the sanitizers' own handlers.
            {"ASAN_OPTIONS", "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_abort=0"}});
    waitFor("Press <Return>");
    pane().sendKeys({"Enter"});
    waitFor(kMenu);
  }
  testsupport::TmuxSession& pane() { return run_->session(); }

  void waitFor(std::string_view text) {
    ASSERT_TRUE(pane().waitForText(text, 10s)) << "never showed \"" << text << "\":\n"
                                               << pane().capture();
  }

  void paste(const std::string& text) {
    const fs::path file = run_->folder() / "paste.txt";
    std::ofstream(file, std::ios::binary) << text;
    run_->paste(file, true);
  }

  // Still running after a while, at the menu.
  bool stillAtTheMenu() {
    std::this_thread::sleep_for(300ms);
    return !run_->waitForStatus(0ms) && pane().capture().find(kMenu) != std::string::npos;
  }

  static void report(const std::string& row, const std::string& outcome) {
    std::printf("[paste on the terminal] %-48s %s\n", row.c_str(), outcome.c_str());
    std::fflush(stdout);
  }

  std::unique_ptr<WrappedProgram> run_;
};

TEST_F(PasteTerminalTest, APasteIsTextForTheFieldAndNothingElse) {
  start();
  pane().sendKeys({"e"});
  waitFor("Letters and Spaces ONLY");
  paste(kHostilePaste);
  // The field's own filter: letters and blanks, as far as the field goes.
  waitFor("HELLODECHO P");
  EXPECT_TRUE(pane().waitForText("Letters and Spaces ONLY", 0ms)) << "the field was left";
  pane().sendKeys({"F10"});
  waitFor(kMenu);
  // At the menu a paste is dropped whole: neither the shell nor Quit.
  paste("dx");
  const bool menuKept = stillAtTheMenu();
  EXPECT_TRUE(menuKept) << pane().capture();
  EXPECT_EQ(pane().capture().find("shell-prompt$"), std::string::npos);
  pane().sendKeys({"x"});
  waitFor("after-the-program");
  pane().sendKeys({"Enter"});
  waitFor(WrappedProgram::kMarker);
  EXPECT_EQ(run_->waitForStatus(), 0);
  EXPECT_FALSE(fs::exists(run_->folder() / "PWNED"));
  report("paste of F10, D and a command in a text field",
         std::string(fs::exists(run_->folder() / "PWNED") ? "COMMAND RAN" : "no command ran") +
             (menuKept ? " | paste at the menu dropped" : " | PASTE AT THE MENU ACTED"));
}

TEST_F(PasteTerminalTest, KeysTypedAheadOfTheShellGoToNeitherSide) {
  start();
  // D and then X, typed at once: X was meant for the program, not for the shell.
  pane().sendText("dx");
  waitFor("shell-prompt$");
  pane().sendText("echo typed-$((6*7))");
  pane().sendKeys({"Enter"});
  waitFor("typed-42");
  const bool shellGotNone = pane().capture().find("xecho") == std::string::npos;
  EXPECT_TRUE(shellGotNone) << pane().capture();
  // X typed with the shell's last line: nothing for the program once it is back.
  pane().sendText("exit\rx");
  waitFor(kMenu);
  const bool menuKept = stillAtTheMenu();
  EXPECT_TRUE(menuKept) << "a key typed to the shell was taken as the program's";
  pane().sendKeys({"x"});
  waitFor("after-the-program");
  pane().sendKeys({"Enter"});
  EXPECT_EQ(run_->waitForStatus(), 0);
  report("dx typed at the menu, then exit and x to the shell",
         std::string(shellGotNone ? "shell got no x" : "SHELL GOT THE X") +
             (menuKept ? " | program kept no key" : " | PROGRAM TOOK THE SHELL'S KEY"));
}

// However the program ends, the terminal pastes plain text again: a paste into the shell's
// next command has no paste marks.
TEST_F(PasteTerminalTest, PasteMarksAreOffAgainHoweverTheProgramEnds) {
  struct Case {
    const char* name;
    std::function<void(pid_t)> end;
  };
  const std::vector<Case> cases = {
      {"Quit", [this](pid_t) { pane().sendKeys({"x"}); }},
      {"SIGTERM", [](pid_t pid) { ::kill(pid, SIGTERM); }},
      {"SIGSEGV", [](pid_t pid) { ::kill(pid, SIGSEGV); }},
      {"the shell, then Quit",
       [this](pid_t) {
         pane().sendKeys({"d"});
         waitFor("shell-prompt$");
         pane().sendText("head -n 1 | od -An -c");
         pane().sendKeys({"Enter"});
         paste("IN-SHELL\r");
         waitFor("I   N   -   S");
         EXPECT_EQ(pane().capture().find("033"), std::string::npos) << "marks in the shell";
         pane().sendText("exit");
         pane().sendKeys({"Enter"});
         waitFor(kMenu);
         pane().sendKeys({"x"});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    // The program runs under the shell that reads the line after it.
    const std::optional<pid_t> shell = run_->pid();
    ASSERT_TRUE(shell);
    const std::optional<pid_t> pid = testsupport::childOf(*shell);
    ASSERT_TRUE(pid);
    c.end(*pid);
    waitFor("after-the-program");
    paste("AFTER\r");
    waitFor("A   F   T   E   R");
    const std::string shown = pane().capture();
    const bool marks = shown.find("033   [   2   0   0") != std::string::npos;
    EXPECT_FALSE(marks) << shown;
    EXPECT_TRUE(run_->waitForStatus());
    EXPECT_EQ(run_->modesChanged(), "");
    report(std::string("ended by ") + c.name, marks ? "PASTE MARKS STILL ON" : "paste marks off");
  }
}

}  // namespace
