// The tmux helper that the real-terminal tests of the program rely on.
#include <gtest/gtest.h>

#include "support/tmux.h"

namespace testsupport {
namespace {

TmuxOptions command(std::vector<std::string> argv) {
  TmuxOptions options;
  options.command = std::move(argv);
  return options;
}

TEST(TmuxSession, RunsACommandInItsDirectoryWithItsEnvironmentAndKeepsTheLastScreen) {
  KALIGRON_SKIP_WITHOUT_TMUX();
  TmuxOptions options =
      command({"/bin/sh", "-c", "printf '%s|%s|' \"$KALIGRON_PROBE\" \"$LANG\"; pwd"});
  options.workingDirectory = "/tmp";
  options.environment = {{"KALIGRON_PROBE", "probe value"}};
  TmuxSession session(options);
  ASSERT_TRUE(session.waitForExit()) << session.capture();
  EXPECT_EQ(session.exitStatus(), 0);
  EXPECT_NE(session.capture().find("probe value|C.UTF-8|/tmp"), std::string::npos)
      << session.capture();
}

TEST(TmuxSession, TypesKeysAndTextAndCapturesWithAndWithoutColours) {
  KALIGRON_SKIP_WITHOUT_TMUX();
  TmuxSession session(command({"/bin/sh", "-c", "printf '\\033[31mred\\033[0m\\n'; exec cat"}));
  ASSERT_TRUE(session.waitForText("red"));
  EXPECT_NE(session.capture(true).find("\033[31mred"), std::string::npos) << session.capture(true);
  EXPECT_EQ(session.capture().find("\033["), std::string::npos);
  session.sendText("h\xC3\xA9llo \xE2\x96\x91");
  session.sendKeys({"Enter"});
  EXPECT_TRUE(session.waitForText("h\xC3\xA9llo \xE2\x96\x91")) << session.capture();
  session.sendKeys({"C-d"});
  ASSERT_TRUE(session.waitForExit()) << session.capture();
  EXPECT_EQ(session.exitStatus(), 0);
}

TEST(TmuxSession, ReportsAKillingSignalAsItsStatus) {
  KALIGRON_SKIP_WITHOUT_TMUX();
  TmuxSession session(command({"/bin/sh", "-c", "kill -TERM $$"}));
  ASSERT_TRUE(session.waitForExit());
  EXPECT_EQ(session.exitStatus(), 128 + 15);
}

TEST(TmuxSession, HasTheSizeAskedForAndResizes) {
  KALIGRON_SKIP_WITHOUT_TMUX();
  TmuxSession session(command({"/bin/sh", "-c", "stty size; read line; stty size"}));
  EXPECT_TRUE(session.waitForText("25 80")) << session.capture();
  session.resize(20, 60);
  session.sendKeys({"Enter"});
  EXPECT_TRUE(session.waitForText("20 60")) << session.capture();
  ASSERT_TRUE(session.waitForExit());
}

}  // namespace
}  // namespace testsupport
