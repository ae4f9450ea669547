// Staging the file faults the writer and the viewer meet at their worst moments: a locked file
// or folder, a folder in the file's place, a file that goes while a question waits, a disk that
// fills, a size limit. Each must end in one message, with no descriptor left open, the main
// menu back, and no old byte lost unless the user chose Overwrite.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "output_test_support.h"

namespace output_testing {

// Sets or clears an inode flag (immutable, append-only); false when the file system says no.
inline bool setInodeFlag(const std::filesystem::path& path, int flag, bool on) {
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
  explicit SmallDisk(const std::filesystem::path& where) : where_(where) {
    std::filesystem::create_directory(where_);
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
  std::filesystem::path where_;
  bool mounted_ = false;
  std::string reason_;
};

// A folder in which nothing can be created, even by root; locked() is false when the machine
// cannot make one.
class LockedFolder {
 public:
  explicit LockedFolder(const std::filesystem::path& path) : path_(path) {
    ::chmod(path.c_str(), 0555);
    if (!creatable()) {
      locked_ = true;
      return;
    }
    // Root ignores the mode bits; the immutable attribute holds for root too.
    immutable_ = setInodeFlag(path, FS_IMMUTABLE_FL, true);
    locked_ = immutable_ && !creatable();
  }
  ~LockedFolder() {
    if (immutable_) setInodeFlag(path_, FS_IMMUTABLE_FL, false);
    ::chmod(path_.c_str(), 0755);
  }
  LockedFolder(const LockedFolder&) = delete;
  LockedFolder& operator=(const LockedFolder&) = delete;
  bool locked() const { return locked_; }

 private:
  bool creatable() const {
    const std::filesystem::path probe = path_ / "PROBE";
    const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
  }
  std::filesystem::path path_;
  bool immutable_ = false;
  bool locked_ = false;
};

// The output tests with the text "AB", "CD", every key wait recorded.
class FaultTest : public OutputTest {
 protected:
  FaultTest() {
    text.lines(1) = "AB";
    text.lines(2) = "CD";
    backend.recordWaits = true;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::current_path(folder.path(), ignored);
    for (const char* name : {"ART.ANS", "elsewhere/TARGET.ANS"}) {
      setInodeFlag(name, FS_IMMUTABLE_FL | FS_APPEND_FL, false);
    }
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

}  // namespace output_testing
