// File faults the writer and the viewer meet at their worst moments: a locked file, a folder
// in the file's place, a file that goes while a question waits, a disk that fills. Each must
// end in one message, with no descriptor left open, the main menu back, and no old byte lost
// unless the user chose Overwrite.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "output/viewer.h"
#include "output/writer.h"
#include "output_test_support.h"
#include "support/hooked_backend.h"
#include "support/open_descriptors.h"

namespace {

namespace fs = std::filesystem;
using output_testing::readBytes;
using output_testing::writeBytes;
using testing_support::HookedBackend;
using testing_support::openDescriptors;

// Sets or clears an inode flag (immutable, append-only); false when the file system says no.
bool setInodeFlag(const fs::path& path, int flag, bool on) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;
  int flags = 0;
  bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? flags | flag : flags & ~flag;
    done = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(descriptor);
  return done;
}

// A 64 KiB tmpfs over a folder, in a mount namespace of this test process alone.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& where) : where_(where) {
    fs::create_directory(where_);
    if (::unshare(CLONE_NEWNS) != 0) {
      reason_ = std::string("no private mount namespace: ") + std::strerror(errno);
      return;
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", where_.c_str(), "tmpfs", 0, "size=64k") != 0) {
      reason_ = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Empty when the disk is there.
  const std::string& unavailable() const { return reason_; }

  // Takes every free block.
  void fill() const {
    const int descriptor =
        ::open((where_ / "FILLER").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const std::string block(4096, 'f');
    while (::write(descriptor, block.data(), block.size()) > 0) {
    }
    // The last partial page too.
    while (::write(descriptor, "f", 1) > 0) {
    }
    ::close(descriptor);
  }

 private:
  fs::path where_;
  bool mounted_ = false;
  std::string reason_;
};

enum class Left { oldBytes, oldBytesThenTheBlock, theBlock, empty, aFolder, nothing };

const char* leftName(Left left) {
  switch (left) {
    case Left::oldBytes:
      return "old bytes all kept";
    case Left::oldBytesThenTheBlock:
      return "old bytes, then the new block";
    case Left::theBlock:
      return "holds the new block";
    case Left::empty:
      return "empty";
    case Left::aFolder:
      return "still a folder";
    case Left::nothing:
      return "no file";
  }
  return "?";
}

class FileFaultsTest : public output_testing::OutputTest {
 protected:
  FileFaultsTest() {
    text.lines(1) = "AB";
    text.lines(2) = "CD";
    backend.recordWaits = true;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::current_path(folder.path(), ignored);
    for (const char* name : {"ART.ANS", "elsewhere/TARGET.ANS"}) {
      setInodeFlag(name, FS_IMMUTABLE_FL | FS_APPEND_FL, false);
    }
  }

  // What a clean write of the text gives, for the rows whose file must hold just that block.
  std::string cleanBlock() {
    backend.beforeWait = nullptr;
    keys(
        "T\x1b"
        "clean\r");
    writeText();
    const std::string block = readBytes("CLEAN.ANS");
    fs::remove("CLEAN.ANS");
    return block;
  }

  // The text of the message a key wait showed on row 18, 20 or 25, or empty.
  std::string messageShown() const {
    for (const auto& screen : backend.waits) {
      for (int row : {18, 20, 25}) {
        const std::string shown = screen.rowBytes(row);
        for (const char* start : {"Cannot ", "File does not exist", "File has no data"}) {
          const std::size_t at = shown.find(start);
          if (at == std::string::npos) continue;
          const std::size_t end = shown.find_last_not_of(' ');
          return "row " + std::to_string(row) + ": " + shown.substr(at, end - at + 1);
        }
      }
    }
    return "";
  }
};

const std::string kOld = "OLD BLOCK\r\n" + std::string(300, 'o') + "\r\n";

struct WriteRow {
  std::string name;
  // Stages the fault; returns why it cannot be staged here, or empty.
  std::function<std::string()> stage;
  std::string script;
  std::string message;  // what the message must start with; empty: no message
  int keepMenuScreen;
  Left left;
  std::string file = "ART.ANS";  // where to look for what is left
  std::string old = kOld;
};

TEST_F(FileFaultsTest, WriterFaults) {
  const std::string block = cleanBlock();
  ASSERT_FALSE(block.empty());
  const auto existing = [](const std::string& bytes = kOld) {
    writeBytes("ART.ANS", bytes);
    return std::string();
  };
  const auto flagged = [existing](int flag, const char* what) {
    return [existing, flag, what] {
      existing();
      if (!setInodeFlag("ART.ANS", flag, true)) {
        return std::string("cannot make a file ") + what + " here: " + std::strerror(errno);
      }
      return std::string();
    };
  };
  const auto deletedAtQuestion = [this](std::function<void()> then) {
    writeBytes("ART.ANS", kOld);
    backend.beforeWait = HookedBackend::onceShown(18, "ppend to ", [then] {
      fs::remove("ART.ANS");
      if (then) then();
    });
    return std::string();
  };
  std::optional<SmallDisk> disk;
  const auto onFullDisk = [&](std::optional<std::string> oldBytes) {
    return [&, oldBytes] {
      disk.emplace(folder.path() / "disk");
      if (!disk->unavailable().empty()) return disk->unavailable();
      fs::current_path(folder.path() / "disk");
      if (oldBytes) writeBytes("ART.ANS", *oldBytes);
      disk->fill();
      return std::string();
    };
  };
  // 4000 bytes end inside their first page: the block's first bytes still go in, the rest
  // finds the disk full, so the write fails half-way.
  const std::string nearlyAPage = kOld + std::string(4000 - kOld.size(), 'p');

  const std::string answerA =
      "T\x1b"
      "art\r"
      "a\r";
  const std::string answerO =
      "T\x1b"
      "art\r"
      "o\r";
  const std::vector<WriteRow> rows = {
      {"immutable file, Append", flagged(FS_IMMUTABLE_FL, "immutable"), answerA + "\x1b",
       "row 20: Cannot open ART.ANS: Operation not permitted", -1, Left::oldBytes},
      {"immutable file, Overwrite", flagged(FS_IMMUTABLE_FL, "immutable"), answerO + "\x1b",
       "row 20: Cannot open ART.ANS: Operation not permitted", -1, Left::oldBytes},
      {"append-only file, Append", flagged(FS_APPEND_FL, "append-only"), answerA, "", 0,
       Left::oldBytesThenTheBlock},
      {"append-only file, Overwrite", flagged(FS_APPEND_FL, "append-only"), answerO + "\x1b",
       "row 20: Cannot open ART.ANS: Operation not permitted", -1, Left::oldBytes},
      {"file without write permission, Append",
       [&] {
         existing();
         ::chmod("ART.ANS", 0444);
         return ::geteuid() == 0 ? std::string("root writes whatever the mode bits say") : "";
       },
       answerA + "\x1b", "row 20: Cannot open ART.ANS: Permission denied", -1, Left::oldBytes},
      {"folder of that name, Overwrite",
       [] {
         fs::create_directory("ART.ANS");
         return std::string();
       },
       answerO + "\x1b", "row 20: Cannot open ART.ANS: Is a directory", -1, Left::aFolder},
      {"folder of the working file's name, offered",
       [this] {
         fs::create_directory("ART.ANS");
         workingFile.name = "ART.ANS";
         workingFile.lastWriteExtension = ".ANS";
         return std::string();
       },
       "T\x1b"
       "a\r"
       "\x1b",
       "row 20: Cannot open ART.ANS: Is a directory", -1, Left::aFolder},
      {"deleted while the question waits, Append", [&] { return deletedAtQuestion(nullptr); },
       answerA, "", 0, Left::theBlock},
      {"deleted while the question waits, Overwrite", [&] { return deletedAtQuestion(nullptr); },
       answerO, "", 0, Left::theBlock},
      {"a folder in its place when Append is chosen",
       [&] { return deletedAtQuestion([] { fs::create_directory("ART.ANS"); }); }, answerA + "\x1b",
       "row 20: Cannot open ART.ANS: Is a directory", -1, Left::aFolder},
      {"symlink whose target goes while the question waits, Append",
       [this] {
         fs::create_directory("elsewhere");
         writeBytes("elsewhere/TARGET.ANS", kOld);
         fs::create_symlink("elsewhere/TARGET.ANS", "ART.ANS");
         backend.beforeWait =
             HookedBackend::onceShown(18, "ppend to ", [] { fs::remove("elsewhere/TARGET.ANS"); });
         return std::string();
       },
       answerA + "\x1b", "row 20: Cannot open ART.ANS: No such file or directory", -1,
       Left::nothing, "elsewhere/TARGET.ANS"},
      {"full disk, Append runs out half-way", onFullDisk(nearlyAPage), answerA + "\x1b",
       "row 25: Cannot write ART.ANS: No space left on device", 0, Left::oldBytes, "ART.ANS",
       nearlyAPage},
      {"full disk, Overwrite of an empty file", onFullDisk(std::string()), answerO + "\x1b",
       "row 25: Cannot write ART.ANS: No space left on device", 0, Left::empty, "ART.ANS", ""},
      {"full disk, a new file", onFullDisk(std::nullopt),
       "T\x1b"
       "art\r"
       "\x1b",
       "row 25: Cannot write ART.ANS: No space left on device", 0, Left::empty, "ART.ANS", ""},
  };

  for (const WriteRow& row : rows) {
    SCOPED_TRACE(row.name);
    workingFile.name.clear();
    workingFile.lastWriteExtension.clear();
    backend.waits.clear();
    con.clearScreen();
    const std::string skip = row.stage();
    const std::string extensionBefore = workingFile.lastWriteExtension;
    if (!skip.empty()) {
      std::printf("[write fault] %-58s skipped: %s\n", row.name.c_str(), skip.c_str());
      backend.beforeWait = nullptr;
    } else {
      const int descriptorsBefore = openDescriptors();
      keys(row.script);
      writeText();
      const int descriptorsAfter = openDescriptors();
      const std::string message = messageShown();

      EXPECT_EQ(message.substr(0, row.message.size()), row.message);
      if (row.message.empty()) {
        EXPECT_EQ(message, "");
      }
      EXPECT_EQ(descriptorsAfter, descriptorsBefore) << "a descriptor was left open";
      EXPECT_EQ(static_cast<int>(kept), row.keepMenuScreen);
      EXPECT_EQ(backend.keysLeft(), 0u);
      // Only a completed write changes it.
      EXPECT_EQ(workingFile.lastWriteExtension, row.message.empty() ? ".ANS" : extensionBefore);
      switch (row.left) {
        case Left::oldBytes:
          EXPECT_EQ(readBytes(row.file), row.old);
          break;
        case Left::oldBytesThenTheBlock:
          EXPECT_EQ(readBytes(row.file), row.old + block);
          break;
        case Left::theBlock:
          EXPECT_EQ(readBytes(row.file), block);
          break;
        case Left::empty:
          EXPECT_TRUE(fs::is_regular_file(row.file));
          EXPECT_EQ(fs::file_size(row.file), 0u);
          break;
        case Left::aFolder:
          EXPECT_TRUE(fs::is_directory(row.file));
          break;
        case Left::nothing:
          EXPECT_FALSE(fs::exists(row.file));
          break;
      }
      std::printf("[write fault] %-58s %s | fds %d -> %d | keepMenuScreen %d | file %s\n",
                  row.name.c_str(), message.empty() ? "no message, written" : message.c_str(),
                  descriptorsBefore, descriptorsAfter, static_cast<int>(kept), leftName(row.left));
    }
    // Back to a clean folder for the next row.
    setInodeFlag(row.file, FS_IMMUTABLE_FL | FS_APPEND_FL, false);
    fs::current_path(folder.path());
    disk.reset();
    std::error_code ignored;
    fs::remove_all("ART.ANS", ignored);
    fs::remove_all("elsewhere", ignored);
    fs::remove_all("disk", ignored);
  }
  std::fflush(stdout);
}

struct ViewRow {
  std::string name;
  std::function<std::string()> stage;
  std::function<void(HookedBackend&)> script;
  std::string message;  // empty: the file was shown
  int keepMenuScreen;
};

TEST_F(FileFaultsTest, ViewerFaults) {
  const auto shownThenGone = [this](const char* name, std::function<void()> change) {
    return [this, name, change] {
      writeBytes(name, "first line\r\nsecond line\r\n");
      workingFile.name = name;
      backend.beforeWait = HookedBackend::onceShown(25, "<Esc> ", change);
      return std::string();
    };
  };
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
       enterThenEscEsc, "row 18: File does not exist, press <Esc>", -1},
      {"a file nobody may read",
       [this] {
         workingFile.name = "LOCKED.TXT";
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
       },
       enterThenEscEsc, "row 18: File does not exist, press <Esc>", -1},
      {"plain file deleted while shown, then PgUp",
       shownThenGone("ART.TXT", [] { fs::remove("ART.TXT"); }), enterPgUpEsc, "", 0},
      {"ANSI file deleted while shown, then PgUp",
       shownThenGone("ART.ANS", [] { fs::remove("ART.ANS"); }), enterPgUpEsc, "", 0},
      {"plain file turned into a folder while shown, then PgUp",
       shownThenGone("ART.TXT",
                     [] {
                       fs::remove("ART.TXT");
                       fs::create_directory("ART.TXT");
                     }),
       enterPgUpEsc, "", 0},
  };
  for (const ViewRow& row : rows) {
    SCOPED_TRACE(row.name);
    backend.waits.clear();
    con.clearScreen();  // so no hook sees the last row's screen
    const std::string skip = row.stage();
    if (!skip.empty()) {
      std::printf("[view fault] %-58s skipped: %s\n", row.name.c_str(), skip.c_str());
    } else {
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
      EXPECT_EQ(static_cast<int>(kept), row.keepMenuScreen);
      EXPECT_EQ(backend.keysLeft(), 0u);
      std::printf("[view fault] %-58s %s | fds %d -> %d | keepMenuScreen %d\n", row.name.c_str(),
                  message.empty() ? "no message, empty page again" : message.c_str(),
                  descriptorsBefore, descriptorsAfter, static_cast<int>(kept));
    }
    backend.beforeWait = nullptr;
    std::error_code ignored;
    for (const char* name : {"ART.ANS", "ART.TXT", "LOCKED.TXT"}) fs::remove_all(name, ignored);
  }
  std::fflush(stdout);
}

}  // namespace
