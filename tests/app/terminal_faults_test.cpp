// The real program on a real terminal (tmux), hit by what a terminal can do to it: signals
// at three screens, a pane too small for a while, a megabyte of keys typed ahead, a datafile
// that makes a screen run off the terminal. After each the terminal must be as it was, no
// process left, and the file written before the fault whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "charset/datafile.h"
#include "output/writer.h"
#include "support/memory_backend.h"
#include "support/real_datafile.h"
#include "support/temp_folder.h"
#include "support/wrapped_program.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::WrappedProgram;

constexpr const char* kMenu = "Working File:";

// What the program writes for the text "AB" in set 1 as ANSI art without colours: the same
// writer on the in-memory console, with the same datafile.
const std::string& expectedArt() {
  static const std::string bytes = [] {
    testsupport::MemoryBackend backend;
    console::Console con(backend);
    console::EditModes modes;
    const state::CharacterSet set = testsupport::loadedSet(KALIGRON_DATAFILE, 1);
    state::TextLayout text;
    text.lines(1) = "AB";
    output::OutputColors colors;
    output::WorkingFile workingFile;
    const fs::path previous = fs::current_path();
    const fs::path folder = testsupport::makeTempFolder("art-");
    fs::current_path(folder);
    backend.pushText(
        "T\x1b"
        "art\r");
    output::writeTextToFile(con, console::Palette::colour(), modes, true, set, text, colors,
                            workingFile);
    std::ifstream in("ART.ANS", std::ios::binary);
    std::string art{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fs::current_path(previous);
    fs::remove_all(folder);
    return art;
  }();
  return bytes;
}

class TerminalFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KALIGRON_SKIP_WITHOUT_TMUX();
    ASSERT_FALSE(expectedArt().empty());
  }

  void start(std::vector<std::string> arguments = {}) {
    arguments.insert(arguments.begin(), KALIGRON_BINARY);
    run_ = std::make_unique<WrappedProgram>(arguments);
  }
  testsupport::TmuxSession& pane() { return run_->session(); }

  void waitFor(std::string_view text, std::chrono::milliseconds timeout = 10s) {
    ASSERT_TRUE(pane().waitForText(text, timeout)) << "never showed \"" << text << "\":\n"
                                                   << pane().capture();
  }

  void toMainMenu() {
    waitFor("Press <Return>");
    pane().sendKeys({"Enter"});
    waitFor(kMenu);
  }

  // From the main menu, the text "AB" typed, back at the main menu.
  void enterText() {
    pane().sendKeys({"e"});
    waitFor("Letters and Spaces ONLY");
    pane().sendText("AB");
    waitFor("AB ");
    pane().sendKeys({"F10"});
    waitFor(kMenu);
  }

  // From the main menu, the text "AB" written to ART.ANS, back at the main menu.
  void writeArt() {
    enterText();
    pane().sendKeys({"w"});
    waitFor("Save as format for");
    pane().sendKeys({"T"});
    waitFor("<F10> Finish");
    pane().sendKeys({"Escape"});
    waitFor("Enter filename to save as:");
    pane().sendText("art");
    pane().sendKeys({"Enter"});
    waitFor("Working File:  ART.ANS");
  }

  // What must hold after every run; returns the table line's outcome part.
  std::string checkEnd(int expectedStatus, pid_t pid, bool wroteArt,
                       std::chrono::milliseconds timeout = 10s) {
    const std::optional<int> status = run_->waitForStatus(timeout);
    EXPECT_EQ(status, expectedStatus) << pane().capture();
    const std::string modes = run_->modesChanged();
    EXPECT_EQ(modes, "");
    EXPECT_NE(run_->modesAfter().find("cursor=1"), std::string::npos) << run_->modesAfter();
    const bool gone = testsupport::processGone(pid);
    EXPECT_TRUE(gone) << "kaligron " << pid << " is still running";
    std::string text = "status " + (status ? std::to_string(*status) : std::string("none"));
    text += modes.empty() ? " | modes as before" : " | modes changed: " + modes;
    text += " | " + run_->modesAfter().substr(0, 8);
    text += gone ? " | no process left" : " | PROCESS LEFT";
    if (wroteArt) {
      const std::string art = run_->readFile("ART.ANS");
      EXPECT_EQ(art, expectedArt());
      text += art == expectedArt() ? " | ART.ANS whole (" + std::to_string(art.size()) + " bytes)"
                                   : " | ART.ANS DAMAGED";
    }
    return text;
  }

  // ART.ANS written, then the text entry screen open: the program's pid, if it runs.
  std::optional<pid_t> openTextFieldAfterWritingArt() {
    start();
    toMainMenu();
    writeArt();
    pane().sendKeys({"e"});
    waitFor("Letters and Spaces ONLY");
    return run_->pid();
  }

  void pasteAMegabyteOfKeys() {
    const fs::path keys = run_->folder() / "keys.txt";
    std::ofstream(keys) << std::string(1 << 20, 'q');
    run_->paste(keys);
  }

  static void report(const std::string& name, const std::string& outcome) {
    std::printf("[terminal fault] %-40s %s\n", name.c_str(), outcome.c_str());
    std::fflush(stdout);
  }

  std::unique_ptr<WrappedProgram> run_;
};

class SignalTest : public TerminalFaultsTest,
                   public ::testing::WithParamInterface<std::tuple<int, int>> {};

const char* signalName(int signal) {
  return signal == SIGTERM ? "SIGTERM" : signal == SIGHUP ? "SIGHUP" : "SIGINT";
}

TEST_P(SignalTest, EndsWithTheSignalAndTheTerminalRestored) {
  const auto [signal, placeIndex] = GetParam();
  const std::vector<std::pair<const char*, std::function<void()>>> places = {
      {"at the main menu", [] {}},
      {"inside a text field",
       [this] {
         pane().sendKeys({"e"});
         waitFor("Letters and Spaces ONLY");
         pane().sendText("KAL");
         waitFor("KAL");
       }},
      {"on the selection screen",
       [this] {
         pane().sendKeys({"s"});
         waitFor("Character size =");
       }},
  };
  const auto& [placeName, reach] = places[static_cast<std::size_t>(placeIndex)];
  const std::string name = std::string(signalName(signal)) + " " + placeName;
  SCOPED_TRACE(name);
  start();
  toMainMenu();
  writeArt();
  reach();
  const std::optional<pid_t> pid = run_->pid();
  ASSERT_TRUE(pid);
  ASSERT_EQ(::kill(*pid, signal), 0);
  report(name, checkEnd(128 + signal, *pid, true));
}

std::string signalCaseName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
  static const char* const kPlaces[] = {"MainMenu", "TextField", "SelectionScreen"};
  return std::string(signalName(std::get<0>(info.param))) +
         kPlaces[static_cast<std::size_t>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(SignalsAtThreeScreens, SignalTest,
                         ::testing::Combine(::testing::Values(SIGTERM, SIGHUP, SIGINT),
                                            ::testing::Values(0, 1, 2)),
                         signalCaseName);

// Every other signal that ends a program: the terminal comes back all the same. A crash's
// restore runs in its signal handler; the sanitizers' own handlers are left out of the way,
// so that the signal ends the program as it would without them.
class EverySignalTest : public TerminalFaultsTest, public ::testing::WithParamInterface<int> {};

TEST_P(EverySignalTest, EndsWithTheSignalAndTheTerminalRestored) {
  const int signal = GetParam();
  SCOPED_TRACE(sigabbrev_np(signal));
  run_ = std::make_unique<WrappedProgram>(
      std::vector<std::string>{"/bin/sh", "-c", "ulimit -c 0; exec \"$0\"", KALIGRON_BINARY},
      std::vector<std::pair<std::string, std::string>>{
          {"ASAN_OPTIONS", "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_abort=0"}});
  toMainMenu();
  const std::optional<pid_t> pid = run_->pid();
  ASSERT_TRUE(pid);
  ASSERT_EQ(::kill(*pid, signal), 0);
  report(std::string("SIG") + sigabbrev_np(signal) + " at the main menu",
         checkEnd(128 + signal, *pid, false));
}

INSTANTIATE_TEST_SUITE_P(FatalAndCrashSignals, EverySignalTest,
                         ::testing::Values(SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGSEGV,
                                           SIGBUS, SIGFPE, SIGABRT),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return std::string(sigabbrev_np(param.param));
                         });

TEST_F(TerminalFaultsTest, APaneTooSmallShowsTheNoticeIgnoresKeysAndComesBack) {
  start();
  toMainMenu();
  writeArt();
  const std::optional<pid_t> pid = run_->pid();
  ASSERT_TRUE(pid);
  pane().resize(20, 60);
  waitFor("needs 80x25; this terminal is 60x20. Ctrl-C quits.");
  // X would leave at once; while the pane is small it must be read and dropped.
  const long long readBefore = testsupport::bytesRead(*pid);
  pane().sendKeys({"x"});
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (testsupport::bytesRead(*pid) == readBefore &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  pane().resize(25, 80);
  waitFor("Working File:  ART.ANS");
  EXPECT_NE(pane().capture().find("Select Character Set"), std::string::npos);
  EXPECT_FALSE(run_->waitForStatus(0ms)) << "the key typed while small was acted on";
  pane().sendKeys({"x"});
  report("pane 60x20 and back, X typed meanwhile", checkEnd(0, *pid, true));
}

TEST_F(TerminalFaultsTest, AMegabyteOfKeysTypedAheadIsWorkedThroughAndTheProgramEnds) {
  const std::optional<pid_t> pid = openTextFieldAfterWritingArt();
  ASSERT_TRUE(pid);
  const auto started = std::chrono::steady_clock::now();
  pasteAMegabyteOfKeys();
  pane().sendKeys({"Escape"});
  // Every key is taken in turn (a full field beeps at each), which takes a while on a busy
  // machine; what must not happen is that it stops taking them.
  long long lastRead = testsupport::bytesRead(*pid);
  auto lastProgress = std::chrono::steady_clock::now();
  while (!pane().waitForText(kMenu, 1s)) {
    const long long read = testsupport::bytesRead(*pid);
    if (read != lastRead) {
      lastRead = read;
      lastProgress = std::chrono::steady_clock::now();
    }
    ASSERT_LT(std::chrono::steady_clock::now() - lastProgress, 10s) << "no key taken for 10 s:\n"
                                                                    << pane().capture();
  }
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
  pane().sendKeys({"x"});
  report("1 MB of keys in a text field, Esc, X", checkEnd(0, *pid, true) + " | worked through in " +
                                                     std::to_string(seconds.count()) + " s");
}

TEST_F(TerminalFaultsTest, ASignalCutsAMegabyteOfTypedAheadKeysShort) {
  const std::optional<pid_t> pid = openTextFieldAfterWritingArt();
  ASSERT_TRUE(pid);
  pasteAMegabyteOfKeys();
  waitFor("QQQQ");  // it is busy with them
  ASSERT_EQ(::kill(*pid, SIGTERM), 0);
  report("SIGTERM among 1 MB of typed-ahead keys", checkEnd(128 + SIGTERM, *pid, true));
}

// A set whose sample would run off the screen is damaged: its load on the selection screen
// ends the program with an error that names the field, after the terminal is restored.
TEST_F(TerminalFaultsTest, ASampleOffTheScreenIsAnErrorEndWithTheTerminalRestored) {
  std::vector<std::string> records = testsupport::datafileRecords(KALIGRON_DATAFILE);
  state::CharacterSet wide = testsupport::loadedSet(KALIGRON_DATAFILE, 2);
  wide.sampleRows = 1;
  wide.sampleColumns = 26;
  records[1] = fontkit::encodeRecord(wide);
  start();
  std::ofstream(run_->folder() / "$SETDATA", std::ios::binary) << fontkit::layOutDatafile(records);
  toMainMenu();
  const std::optional<pid_t> pid = run_->pid();
  ASSERT_TRUE(pid);
  pane().sendKeys({"s"});
  waitFor("Character size =");
  pane().sendKeys({"Down"});
  waitFor(WrappedProgram::kMarker);
  const std::string screen = pane().capture();
  const std::string message = "kaligron: set 2: field sampleColumns holds 26 of 1 rows";
  EXPECT_NE(screen.find(message), std::string::npos) << screen;
  report("set 2's sample off the screen, selection",
         checkEnd(1, *pid, false) + (screen.find(message) != std::string::npos
                                         ? " | message \"" + message + " ...\" shown"
                                         : " | NO MESSAGE"));
}

}  // namespace

// Started under ulimit -f 0 with SIGXFSZ at its default, as a shell leaves it: the write past
// the limit is a fault the writer tells, and the program goes on.
TEST_F(TerminalFaultsTest, AFileSizeLimitIsAWriteFaultNotTheEnd) {
  run_ = std::make_unique<WrappedProgram>(std::vector<std::string>{
      "/bin/sh", "-c", "trap - XFSZ; ulimit -f 0; exec \"$0\"", KALIGRON_BINARY});
  toMainMenu();
  enterText();
  pane().sendKeys({"w"});
  waitFor("Save as format for");
  pane().sendKeys({"A"});
  waitFor("Enter filename to save as:");
  pane().sendText("big");
  pane().sendKeys({"Enter"});
  waitFor("Cannot write BIG.ASC: File too large");
  const std::optional<pid_t> pid = run_->pid();
  ASSERT_TRUE(pid);
  pane().sendKeys({"Escape"});
  waitFor("Working File:  None");
  EXPECT_FALSE(fs::exists(run_->folder() / "BIG.ASC"));
  pane().sendKeys({"x"});
  report("ulimit -f 0, a new file written", checkEnd(0, *pid, false));
}
