// The full-screen program starts only with a terminal on standard input and output; anything
// else draws on standard output: the words as text, or with no words each line of standard
// input. Each row runs the real program in a tmux pane, with pipes on the ends it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/cli_process.h"
#include "support/tmux.h"

namespace {

namespace fs = std::filesystem;

struct FilterCase {
  const char* name;
  bool inputTerminal;
  bool outputTerminal;
  bool words;
  bool fullScreen;
};

// The shell line that gives the program its ends: a pipe from `echo HI` for standard input,
// `cat` behind it for standard output.
std::string commandLine(const FilterCase& c) {
  std::string line = std::string(KALIGRON_BINARY) + (c.words ? " HI" : "");
  if (!c.inputTerminal) line = "echo HI | " + line;
  if (!c.outputTerminal) line += " | cat";
  return line + "; echo status=$?; sleep 30";
}

TEST(FilterRule, FullScreenOnlyWithATerminalOnBothEnds) {
  KALIGRON_SKIP_WITHOUT_TMUX();
  const FilterCase cases[] = {
      {"terminal, words", true, true, true, true},
      {"terminal, no words", true, true, false, true},
      {"output piped, words", true, false, true, false},
      {"output piped, no words", true, false, false, false},
      {"input piped, words", false, true, true, false},
      {"input piped, no words", false, true, false, false},
      {"both piped, words", false, false, true, false},
      {"both piped, no words", false, false, false, false},
  };
  // HI in big letters, as the first row of the command line's drawing shows it.
  const std::vector<std::string> big =
      testsupport::linesOf(testsupport::runCli(KALIGRON_BINARY, {"-f", "1", "HI"}).out);
  ASSERT_FALSE(big.empty());
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TmuxOptions options;
    options.command = {"/bin/sh", "-c", commandLine(c)};
    options.environment = {{"TERM", "xterm-256color"},
                           {"KALIGRON", fs::path(KALIGRON_DATAFILE).parent_path().string()}};
    testsupport::TmuxSession pane(options);
    if (c.fullScreen) {
      EXPECT_TRUE(pane.waitForText("Press <Return>")) << pane.capture();
      pane.sendKeys({"Enter"});
      continue;
    }
    // With the terminal on standard input and no words, the line typed there is drawn.
    if (c.inputTerminal && !c.words) pane.sendKeys({"H", "I", "Enter", "C-d"});
    EXPECT_TRUE(pane.waitForText("status=0")) << pane.capture();
    EXPECT_NE(pane.capture().find(big.front()), std::string::npos) << pane.capture();
  }
}

// With no terminal at all, in both forms, as the command line draws them.
TEST(FilterRule, WithoutATerminalTheWordsOrTheInputAreDrawn) {
  testsupport::CliInput piped;
  piped.bytes = "HI\n";
  const testsupport::CliResult words = testsupport::runCli(KALIGRON_BINARY, {"HI", "/NC"}, piped);
  const testsupport::CliResult input = testsupport::runCli(KALIGRON_BINARY, {}, piped);
  const testsupport::CliResult asked = testsupport::runCli(KALIGRON_BINARY, {"-f", "1", "HI"});
  EXPECT_EQ(words.status, 0) << words.err;
  EXPECT_EQ(input.status, 0) << input.err;
  EXPECT_EQ(words.out, asked.out);
  EXPECT_EQ(input.out, asked.out);
}

}  // namespace
