// The viewer's file faults: a folder or an unreadable file by the name, a file that goes or
// turns into a folder while it is shown. One message, nothing left open, the menu back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fault_staging.h"
#include "support/hooked_backend.h"
#include "support/open_descriptors.h"

namespace {

namespace fs = std::filesystem;
using output_testing::writeBytes;
using state::KeepMenuScreen;
using testsupport::HookedBackend;
using testsupport::openDescriptors;

struct ViewRow {
  std::string name;
  std::function<std::string()> stage;  // why the fault cannot be staged here, or empty
  std::function<void(HookedBackend&)> script;
  std::string message;  // empty: the file was shown
  KeepMenuScreen keepMenuScreen;
};

class ViewerFaultsTest : public output_testing::FaultTest {
 protected:
  // A file shown, changed by `change` as its page waits for its key.
  std::function<std::string()> shownThenGone(const char* name, std::function<void()> change) {
    return [this, name, change] {
      writeBytes(name, "first line\r\nsecond line\r\n");
      workingFile.name = name;
      backend.beforeWait = HookedBackend::onceShown(25, "<Esc> ", change);
      return std::string();
    };
  }

  void run(const ViewRow& row) {
    const int descriptorsBefore = openDescriptors();
    row.script(backend);
    viewFile();
    const int descriptorsAfter = openDescriptors();
    const std::string message = messageShown();
    EXPECT_EQ(message.substr(0, row.message.size()), row.message);
    if (row.message.empty()) {
      EXPECT_EQ(message, "");
      // The page shown again after PgUp: the status line, and nothing the file no longer holds.
      const console::ScreenModel& again = backend.waits.back();
      EXPECT_NE(again.rowBytes(25).find(workingFile.name), std::string::npos);
      EXPECT_EQ(again.rowBytes(1).find("first line"), std::string::npos);
    }
    EXPECT_EQ(descriptorsAfter, descriptorsBefore) << "a descriptor was left open";
    EXPECT_EQ(kept, row.keepMenuScreen);
    EXPECT_EQ(backend.keysLeft(), 0u);
    std::printf("[view fault] %-58s %s | fds %d -> %d | keepMenuScreen %d\n", row.name.c_str(),
                message.empty() ? "no message, empty page again" : message.c_str(),
                descriptorsBefore, descriptorsAfter, static_cast<int>(kept));
  }
};

std::string unreadableFile() {
  if (::geteuid() != 0) {
    writeBytes("LOCKED.TXT", "secret\r\n");
    ::chmod("LOCKED.TXT", 0);
    return std::string();
  }
  // Root reads whatever the mode bits say, but not a write-only kernel attribute.
  const char* writeOnly = "/sys/bus/pci/rescan";
  const int probe = ::open(writeOnly, O_RDONLY | O_CLOEXEC);
  if (probe >= 0) ::close(probe);
  if (!fs::is_regular_file(writeOnly) || probe >= 0) {
    return std::string("running as root with no write-only file to point at");
  }
  fs::create_symlink(writeOnly, "LOCKED.TXT");
  return std::string();
}

TEST_F(ViewerFaultsTest, ViewerFaults) {
  const auto enterPgUpEsc = [](HookedBackend& b) {
    b.pushText("\r");
    b.pushExtended(console::scan::pgUp);
    b.pushText("\x1b");
  };
  const auto enterThenEscEsc = [](HookedBackend& b) { b.pushText("\r\x1b\x1b"); };
  const std::vector<ViewRow> rows = {
      {"folder of the working file's name",
       [this] {
         fs::create_directory("ART.ANS");
         workingFile.name = "ART.ANS";
         return std::string();
       },
       enterThenEscEsc, "row 18: File does not exist, press <Esc>", KeepMenuScreen::keep},
      {"a file nobody may read",
       [this] {
         workingFile.name = "LOCKED.TXT";
         return unreadableFile();
       },
       enterThenEscEsc, "row 18: File does not exist, press <Esc>", KeepMenuScreen::keep},
      {"plain file deleted while shown, then PgUp",
       shownThenGone("ART.TXT", [] { fs::remove("ART.TXT"); }), enterPgUpEsc, "",
       KeepMenuScreen::redraw},
      {"ANSI file deleted while shown, then PgUp",
       shownThenGone("ART.ANS", [] { fs::remove("ART.ANS"); }), enterPgUpEsc, "",
       KeepMenuScreen::redraw},
      {"plain file turned into a folder while shown, then PgUp",
       shownThenGone("ART.TXT",
                     [] {
                       fs::remove("ART.TXT");
                       fs::create_directory("ART.TXT");
                     }),
       enterPgUpEsc, "", KeepMenuScreen::redraw},
  };
  for (const ViewRow& row : rows) {
    SCOPED_TRACE(row.name);
    backend.waits.clear();
    con.clearScreen();  // so no hook sees the last row's screen
    if (const std::string skip = row.stage(); !skip.empty()) {
      std::printf("[view fault] %-58s skipped: %s\n", row.name.c_str(), skip.c_str());
    } else {
      run(row);
    }
    backend.beforeWait = nullptr;
    std::error_code ignored;
    for (const char* name : {"ART.ANS", "ART.TXT", "LOCKED.TXT"}) fs::remove_all(name, ignored);
  }
  std::fflush(stdout);
}

}  // namespace
