// The real program on a real terminal (tmux) while the viewer reads a file of 64 GiB: a
// termination signal, or the terminal going away, ends it from inside the reading, with the
// terminal restored and no process left behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "support/wrapped_program.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::WrappedProgram;

constexpr std::uintmax_t kHuge = std::uintmax_t{64} << 30;  // sparse: no disk space taken
constexpr long long kUnderWay = 1ll << 20;                  // read before the blow falls

class ViewerTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override { KALIGRON_SKIP_WITHOUT_TMUX(); }

  void waitFor(std::string_view text) {
    ASSERT_TRUE(run_->session().waitForText(text)) << "never showed \"" << text << "\":\n"
                                                   << run_->session().capture();
  }

  // The program started on HUGE.TXT and busy reading it; its pid, or 0.
  pid_t viewHugeFile() {
    run_ = std::make_unique<WrappedProgram>(std::vector<std::string>{KALIGRON_BINARY});
    const fs::path huge = run_->folder() / "HUGE.TXT";
    std::ofstream(huge).close();
    fs::resize_file(huge, kHuge);
    waitFor("Press <Return>");
    run_->session().sendKeys({"Enter"});
    waitFor("Working File:");
    run_->session().sendKeys({"v"});
    waitFor("Enter filename to view:");
    const std::optional<pid_t> pid = run_->pid();
    if (!pid) return 0;
    const long long before = testsupport::bytesRead(*pid);
    run_->session().sendText("huge.txt");
    run_->session().sendKeys({"Enter"});
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (testsupport::bytesRead(*pid) < before + kUnderWay) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the file is not being read:\n" << run_->session().capture();
        return 0;
      }
      std::this_thread::sleep_for(5ms);
    }
    return *pid;
  }

  std::unique_ptr<WrappedProgram> run_;
};

TEST_F(ViewerTerminalTest, ATerminationSignalEndsTheReading) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    const pid_t pid = viewHugeFile();
    ASSERT_NE(pid, 0);
    ASSERT_EQ(::kill(pid, signal), 0);
    EXPECT_EQ(run_->waitForStatus(), 128 + signal) << run_->session().capture();
    EXPECT_EQ(run_->modesChanged(), "");
    EXPECT_NE(run_->modesAfter().find("cursor=1"), std::string::npos) << run_->modesAfter();
    EXPECT_TRUE(testsupport::processGone(pid)) << "kaligron " << pid << " is still running";
    run_.reset();
  }
}

TEST_F(ViewerTerminalTest, TheTerminalGoingAwayEndsTheReading) {
  const pid_t pid = viewHugeFile();
  ASSERT_NE(pid, 0);
  run_->session().kill();  // the pane, its terminal and everything in it
  EXPECT_TRUE(testsupport::processGone(pid)) << "kaligron " << pid << " is still running";
}

}  // namespace
