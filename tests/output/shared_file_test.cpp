// Appending to a file that someone else writes at the same time: another Kaligron answering
// Append, or a shell loop adding lines. Neither writer may lose a byte to the other.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "output/output_file.h"
#include "output/writer.h"
#include "output_test_support.h"

namespace {

namespace fs = std::filesystem;
using output_testing::readBytes;
using output_testing::writeBytes;

constexpr const char* kShared = "SHARED.ASC";

// Appends bytes the way a shell's >> does: its own descriptor, O_APPEND.
void appendAsAnotherWriter(const std::string& bytes) {
  const int fd = ::open(kShared, O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// A child process appending numbered 12-byte lines as fast as it can, until stopped.
class LineLoop {
 public:
  LineLoop() {
    const auto startSize = fs::file_size(kShared);
    pid_ = ::fork();
    if (pid_ != 0) {
      // Under way before the other writer starts.
      while (pid_ > 0 && fs::file_size(kShared) == startSize) std::this_thread::yield();
      return;
    }
    const int fd = ::open(kShared, O_WRONLY | O_APPEND | O_CLOEXEC);
    char line[16];
    for (unsigned n = 0; fd >= 0; ++n) {
      std::snprintf(line, sizeof line, "%010u\r\n", n);
      if (::write(fd, line, 12) != 12) break;
    }
    ::_exit(1);
  }
  ~LineLoop() { stop(); }
  LineLoop(const LineLoop&) = delete;
  LineLoop& operator=(const LineLoop&) = delete;
  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// What a file shared by the loop and some Kaligron blocks holds once both are done.
struct Shares {
  bool whole = true;  // nothing but the head, whole blocks and the loop's lines in order
  int lines = 0;
  int blocks[2] = {0, 0};
  std::string fault;
};

Shares shares(const std::string& file, const std::string& head, const std::string (&blocks)[2]) {
  Shares found;
  if (file.compare(0, head.size(), head) != 0) {
    found.whole = false;
    found.fault = "the head is gone";
    return found;
  }
  for (std::size_t at = head.size(); at < file.size();) {
    bool matched = false;
    for (int b = 0; b < 2 && !matched; ++b) {
      if (!blocks[b].empty() && file.compare(at, blocks[b].size(), blocks[b]) == 0) {
        ++found.blocks[b];
        at += blocks[b].size();
        matched = true;
      }
    }
    if (matched) continue;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%010d\r\n", found.lines);
    if (file.compare(at, 12, expected) != 0) {
      found.whole = false;
      found.fault = "at byte " + std::to_string(at) + ": \"" + file.substr(at, 24) +
                    "\" where line " + std::to_string(found.lines) + " or a block belongs";
      return found;
    }
    ++found.lines;
    at += 12;
  }
  return found;
}

class SharedFileTest : public ::testing::Test {
 protected:
  output_testing::ScratchFolder folder;
};

TEST_F(SharedFileTest, BytesAnotherWriterAddsAfterTheOpenStayBeforeTheBlock) {
  writeBytes(kShared, "head\r\n");
  output::OutputFile file;
  ASSERT_TRUE(file.openForAppend(kShared));
  appendAsAnotherWriter("theirs\r\n");
  ASSERT_TRUE(file.writeBlock("ours\r\n"));
  ASSERT_TRUE(file.close());
  EXPECT_EQ(readBytes(kShared), "head\r\ntheirs\r\nours\r\n");
}

// An overwrite puts a new file in the old one's place; a writer that opened the old one for
// appending follows the name, so its block lands after the overwrite's instead of in the file
// that is gone.
TEST_F(SharedFileTest, AnAppendAfterAnotherWritersOverwriteGoesToTheNewFile) {
  writeBytes(kShared, "head\r\n");
  output::OutputFile appender, overwriter;
  ASSERT_TRUE(appender.openForAppend(kShared));
  ASSERT_TRUE(overwriter.openForOutput(kShared));
  ASSERT_TRUE(overwriter.writeBlock("new\r\n"));
  ASSERT_TRUE(overwriter.close());
  ASSERT_TRUE(appender.writeBlock("appended\r\n"));
  ASSERT_TRUE(appender.close());
  EXPECT_EQ(readBytes(kShared), "new\r\nappended\r\n");
}

TEST_F(SharedFileTest, TwoWritersThatSawOneEndOfFileMarkBothKeepTheirBlocks) {
  writeBytes(kShared, "head\r\n\x1aSAUCE00 metadata");
  output::OutputFile first, second;
  ASSERT_TRUE(first.openForAppend(kShared));
  ASSERT_TRUE(second.openForAppend(kShared));
  ASSERT_TRUE(first.writeBlock("first\r\n"));
  ASSERT_TRUE(second.writeBlock("second\r\n"));
  EXPECT_EQ(readBytes(kShared), "head\r\nfirst\r\nsecond\r\n");
}

TEST_F(SharedFileTest, AnotherWritersLockIsWaitedForAWhile) {
  const std::string old = "head\x1aSAUCE";
  writeBytes(kShared, old);
  const int other = ::open(kShared, O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  output::OutputFile file;
  ASSERT_TRUE(file.openForAppend(kShared));

  // Held for good: the block gives up, and the file is as it was.
  EXPECT_FALSE(file.writeBlock("ours\r\n"));
  ASSERT_TRUE(file.fault());
  EXPECT_EQ(file.fault()->message(), "Cannot write SHARED.ASC: Resource temporarily unavailable");
  EXPECT_EQ(readBytes(kShared), old);

  // Held for a moment, while the other writer replaces the mark: our block follows theirs.
  bool written = false;
  std::thread ours([&] { written = file.writeBlock("ours\r\n"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(readBytes(kShared), old);
  ASSERT_EQ(::pwrite(other, "theirs\r\n", 8, 4), 8);
  ASSERT_EQ(::ftruncate(other, 12), 0);
  ::flock(other, LOCK_UN);
  ours.join();
  ::close(other);
  EXPECT_TRUE(written);
  EXPECT_EQ(readBytes(kShared), "headtheirs\r\nours\r\n");
}

TEST_F(SharedFileTest, AFailedBlockLeavesWhatAnotherWriterAddedAfterTheOpen) {
  const std::string head(300, 'h');
  writeBytes(kShared, head);
  output::OutputFile file;
  ASSERT_TRUE(file.openForAppend(kShared));
  const std::string theirs(100, 't');
  appendAsAnotherWriter(theirs);
  {
    // Our block no longer fits: it fails, and the rollback must not cut their bytes.
    const output_testing::SizeLimit limit(head.size() + theirs.size());
    EXPECT_FALSE(file.writeBlock(std::string(1000, 'o')));
  }
  ASSERT_TRUE(file.fault());
  EXPECT_EQ(file.fault()->message(), "Cannot write SHARED.ASC: File too large");
  EXPECT_EQ(readBytes(kShared), head + theirs);
}

// Another process that appends its bytes when asked. Asked from the SIGXFSZ that a write
// beyond the size limit raises, its bytes land just between our failed write and our rollback.
class WriterAtTheFailure {
 public:
  explicit WriterAtTheFailure(std::string bytes) {
    int ask[2], done[2];
    if (::pipe(ask) != 0 || ::pipe(done) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ask[1]);
      ::close(done[0]);
      char byte = 0;
      while (::read(ask[0], &byte, 1) == 1) {
        const int fd = ::open(kShared, O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) < 0) ::_exit(1);
        ::close(fd);
        if (::write(done[1], &byte, 1) != 1) ::_exit(1);
      }
      ::_exit(0);
    }
    ::close(ask[0]);
    ::close(done[1]);
    gAsk = ask_ = ask[1];
    gDone = done_ = done[0];
  }
  ~WriterAtTheFailure() {
    gAsk = -1;
    ::close(ask_);
    ::close(done_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  WriterAtTheFailure(const WriterAtTheFailure&) = delete;
  WriterAtTheFailure& operator=(const WriterAtTheFailure&) = delete;

  // Instead of ignoring SIGXFSZ: the first one has the other process write, once.
  static void onFileSizeSignal(int) {
    if (gAsk < 0) return;
    char byte = 1;
    if (::write(gAsk, &byte, 1) == 1) [[maybe_unused]]
      const ssize_t got = ::read(gDone, &byte, 1);
    gAsk = -1;
  }

 private:
  static inline int gAsk = -1;
  static inline int gDone = -1;
  int ask_ = -1;
  int done_ = -1;
  pid_t pid_ = -1;
};

TEST_F(SharedFileTest, AFailedBlockIsTakenBackOnlyWhileNothingFollowsIt) {
  struct Case {
    const char* name;
    std::string old;
    bool another;  // another writer appends at the moment of the failure
  };
  const std::string far(300, 'h');
  const Case cases[] = {
      {"plain end, alone", far + "\r\n", false},
      {"plain end, another writer", far + "\r\n", true},
      {"end-of-file mark, alone", far + "\x1aSAUCE00", false},
      {"end-of-file mark, another writer", far + "\x1aSAUCE00", true},
  };
  const std::string block(1000, 'o');
  const std::string theirs = "theirs\r\n";
  constexpr std::size_t kRoom = 40;  // what goes in of our block before the limit
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(kShared, c.old);
    output::OutputFile file;
    ASSERT_TRUE(file.openForAppend(kShared));
    {
      std::optional<WriterAtTheFailure> other;
      if (c.another) other.emplace(theirs);
      const output_testing::SizeLimit limit(c.old.size() + kRoom);
      if (c.another) std::signal(SIGXFSZ, WriterAtTheFailure::onFileSizeSignal);
      EXPECT_FALSE(file.writeBlock(block));
    }
    const std::string now = readBytes(kShared);
    if (!c.another) {
      EXPECT_EQ(now, c.old);
      continue;
    }
    // Their bytes after ours, whole; everything that was there before, whole.
    ASSERT_EQ(now.size(), c.old.size() + kRoom + theirs.size());
    EXPECT_EQ(now.substr(0, c.old.size()), c.old);
    EXPECT_EQ(now.substr(c.old.size(), kRoom), std::string(kRoom, 'o'));
    EXPECT_EQ(now.substr(now.size() - theirs.size()), theirs);
  }
}

// Kaligron's own write of a text, answered with Append, again and again.
class Writer {
 public:
  explicit Writer(const char* line) { text.lines(1) = line; }
  void appendTimes(int times) {
    for (int i = 0; i < times; ++i) {
      workingFile.name.clear();
      backend.pushText(
          "A"
          "shared\r"
          "a\r");
      writeText();
    }
  }
  // The bytes of one block, written alone to a file of its own.
  std::string block() {
    backend.pushText(
        "A"
        "alone\r");
    writeText();
    std::string bytes = readBytes("ALONE.ASC");
    fs::remove("ALONE.ASC");
    return bytes;
  }

 private:
  void writeText() {
    output::writeTextToFile(con, console::Palette::colour(), modes, true, set, text, colors,
                            workingFile);
  }

  testsupport::MemoryBackend backend;
  console::Console con{backend};
  console::EditModes modes;
  state::CharacterSet set = output_testing::blockLetters();
  state::TextLayout text;
  output::OutputColors colors;
  output::WorkingFile workingFile;
};

TEST_F(SharedFileTest, EveryByteOfTwoWritersAtFullSpeedIsThere) {
  struct Case {
    const char* name;
    std::string head;
    bool secondKaligron;  // otherwise the line loop
  };
  const Case cases[] = {
      {"the line loop and Kaligron", "head\r\n", false},
      {"two Kaligrons", "head\r\n", true},
      {"two Kaligrons over an end-of-file mark", "head\r\n\x1aSAUCE00", true},
  };
  constexpr int kTimes = 31;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Writer one("AB"), two("CD");
    const std::string blocks[2] = {one.block(), c.secondKaligron ? two.block() : ""};
    ASSERT_FALSE(blocks[0].empty());
    const std::string head = c.head.substr(0, c.head.find('\x1a'));
    writeBytes(kShared, c.head);
    if (c.secondKaligron) {
      std::thread other([&two] { two.appendTimes(kTimes); });
      one.appendTimes(kTimes);
      other.join();
    } else {
      LineLoop loop;
      one.appendTimes(kTimes);
      loop.stop();
    }
    const Shares found = shares(readBytes(kShared), head, blocks);
    EXPECT_TRUE(found.whole) << found.fault;
    EXPECT_EQ(found.blocks[0], kTimes);
    EXPECT_EQ(found.blocks[1], c.secondKaligron ? kTimes : 0);
    std::printf("[two writers] %-40s %s: %d lines of the loop, %d + %d blocks\n", c.name,
                found.whole ? "every byte there" : found.fault.c_str(), found.lines,
                found.blocks[0], found.blocks[1]);
  }
  std::fflush(stdout);
}

}  // namespace
