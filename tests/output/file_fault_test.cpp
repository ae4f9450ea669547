// Faults of the file system while writing: one message, the file closed, no old byte lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "console/memory_backend.h"
#include "output/writer.h"
#include "output_test_support.h"

namespace {

namespace fs = std::filesystem;
using output_testing::readBytes;
using output_testing::writeBytes;

class FileFaultTest : public output_testing::OutputTest {
 protected:
  FileFaultTest() {
    setText({"AB", "CD", "EF"});
    backend.recordWaits = true;
    workingFile.lastWriteExtension = ".ANS";
  }
  void write(std::string_view script) {
    keys(script);
    writeText();
  }
  // The text of row r at the last key wait.
  std::string lastRow(int r) const { return backend.waits.back().rowBytes(r); }
};

// A folder in which nothing can be created, even by root; empty when the machine cannot.
class LockedFolder {
 public:
  explicit LockedFolder(const fs::path& path) : path_(path) {
    ::chmod(path.c_str(), 0555);
    if (!creatable()) {
      locked_ = true;
      return;
    }
    // Root ignores the mode bits; the immutable attribute holds for root too.
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (descriptor_ >= 0 && ::ioctl(descriptor_, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      immutable_ = ::ioctl(descriptor_, FS_IOC_SETFLAGS, &flags) == 0;
    }
    locked_ = immutable_ && !creatable();
  }
  ~LockedFolder() {
    if (immutable_) {
      int flags = 0;
      ::ioctl(descriptor_, FS_IOC_GETFLAGS, &flags);
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(descriptor_, FS_IOC_SETFLAGS, &flags);
    }
    if (descriptor_ >= 0) ::close(descriptor_);
    ::chmod(path_.c_str(), 0755);
  }
  bool locked() const { return locked_; }

 private:
  bool creatable() const {
    const fs::path probe = path_ / "PROBE";
    const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
  }
  fs::path path_;
  int descriptor_ = -1;
  bool immutable_ = false;
  bool locked_ = false;
};

TEST_F(FileFaultTest, AFolderWithoutRoomForANewFileIsReportedBeforeTheRender) {
  const LockedFolder lock(folder.path());
  if (!lock.locked())
    GTEST_SKIP() << "cannot make a folder read-only here (no immutable attribute)";
  write(
      "T\x1b"
      "art\r"
      "x\x1b");
  const std::string row = lastRow(20);
  EXPECT_NE(row.find("Cannot create ART.ANS: "), std::string::npos) << row;
  EXPECT_NE(row.find(", Press <Esc> "), std::string::npos) << row;
  EXPECT_EQ(backend.keysLeft(), 0u);  // only Esc ended the message
  EXPECT_EQ(bytesAt(20, 2, 79), std::string(78, ' '));
  EXPECT_EQ(kept, state::KeepMenuScreen::keep);
  EXPECT_FALSE(fs::exists("ART.ANS"));
  EXPECT_EQ(workingFile.lastWriteExtension, ".ANS");
}

TEST_F(FileFaultTest, AFailedAppendLeavesTheOldBytesAsTheyWere) {
  struct Case {
    const char* name;
    std::string old;
  };
  const Case cases[] = {
      {"plain end", std::string(300, 'o') + " \r\n"},
      {"end-of-file mark", std::string(300, 'o') + "\x1a"
                                                   "SAUCE00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes("ART.ANS", c.old);
    backend.waits.clear();
    workingFile.name.clear();
    {
      const output_testing::SizeLimit limit(c.old.size() + 100);
      write(
          "T\x1b"
          "art\r"
          "a\r"
          "\x1b");
    }
    EXPECT_EQ(lastRow(25).find("Cannot write ART.ANS: File too large"), 0u);
    EXPECT_EQ(readBytes("ART.ANS"), c.old);
  }
}

TEST_F(FileFaultTest, AFolderInPlaceOfTheFileCannotBeOpened) {
  fs::create_directory("ART.ANS");
  write(
      "T\x1b"
      "art\r"
      "a\r"
      "\x1b");
  EXPECT_NE(lastRow(20).find("Cannot open ART.ANS: Is a directory, Press <Esc> "),
            std::string::npos);
  EXPECT_EQ(backend.waits.back().at(20, 1).ch, ' ');
  EXPECT_EQ(kept, state::KeepMenuScreen::keep);
  EXPECT_TRUE(fs::is_directory("ART.ANS"));
}

}  // namespace
