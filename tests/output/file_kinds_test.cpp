// Names that are not plain files: links, devices, pipes. The writer asks about every name
// that is there, follows a link only to a file that exists, and writes into regular files only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "output/output_file.h"
#include "output/writer.h"
#include "output_test_support.h"

namespace {

namespace fs = std::filesystem;
using output_testing::readBytes;
using output_testing::writeBytes;

class FileKindsTest : public output_testing::OutputTest {
 protected:
  FileKindsTest() {
    setText({"AB"});
    backend.recordWaits = true;
    fs::create_directory("outside");
  }
  void write(std::string_view script) {
    keys(script);
    writeText();
  }
  bool sawOnRow(int r, std::string_view shown) const {
    for (const auto& screen : backend.waits) {
      if (screen.rowBytes(r).find(shown) != std::string::npos) return true;
    }
    return false;
  }
  // What a clean ASCII write of the text gives.
  std::string cleanBlock() {
    write(
        "A"
        "clean\r");
    std::string block = readBytes("CLEAN.ASC");
    fs::remove("CLEAN.ASC");
    workingFile.name.clear();
    backend.waits.clear();
    return block;
  }
};

// A pipe with a reader, so that whatever is written to it can be seen.
class ReadPipe {
 public:
  explicit ReadPipe(const char* name) {
    ::mkfifo(name, 0644);
    reader_ = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  }
  ~ReadPipe() {
    if (reader_ >= 0) ::close(reader_);
  }
  ReadPipe(const ReadPipe&) = delete;
  ReadPipe& operator=(const ReadPipe&) = delete;
  bool open() const { return reader_ >= 0; }
  std::string received() const {
    char buffer[4096];
    const ssize_t got = ::read(reader_, buffer, sizeof buffer);
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : "";
  }

 private:
  int reader_ = -1;
};

TEST_F(FileKindsTest, ALinkIsANameThatExistsAndIsFollowedOnlyToAnExistingFile) {
  const std::string block = cleanBlock();
  struct Case {
    const char* name;
    const char* target;
    std::string answer;
    std::string message;  // on row 20; empty: none
    std::string left;     // what the target holds afterwards; "-": it does not exist
  };
  const std::string old = "old\r\n";
  const Case cases[] = {
      {"missing target, Append", "outside/new.txt", "a\r\x1b",
       "Cannot open LINK.ASC: No such file or directory, Press <Esc> ", "-"},
      {"missing target, Overwrite", "outside/new.txt", "o\r\x1b",
       "Cannot open LINK.ASC: No such file or directory, Press <Esc> ", "-"},
      {"missing target, New file", "outside/new.txt", "n\r\x1b", "", "-"},
      {"existing file, Append", "outside/real.txt", "a\r", "", old + block},
      {"existing file, Overwrite", "outside/real.txt", "o\r", "", block},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend.waits.clear();
    workingFile.name.clear();
    writeBytes("outside/real.txt", old);
    fs::create_symlink(c.target, "LINK.ASC");
    write(
        "A"
        "link\r" +
        c.answer);
    EXPECT_TRUE(sawOnRow(18, "<A>ppend to  LINK.ASC "));
    if (c.message.empty()) {
      EXPECT_FALSE(sawOnRow(20, "Cannot "));
    } else {
      EXPECT_TRUE(sawOnRow(20, c.message));
    }
    EXPECT_EQ(backend.keysLeft(), 0u);
    if (c.left == "-") {
      EXPECT_FALSE(fs::exists(c.target));
    } else {
      EXPECT_EQ(readBytes(c.target), c.left);
    }
    EXPECT_TRUE(fs::is_symlink("LINK.ASC"));
    fs::remove("LINK.ASC");
    fs::remove(c.target);
  }
}

TEST_F(FileKindsTest, ANewFileIsNeverOpenedThroughWhatAppearedAtItsName) {
  // Planted between the question and the open: a link, or a file of someone else's.
  fs::create_symlink("outside/new.txt", "LINK.ASC");
  writeBytes("THEIRS.ASC", "theirs\r\n");
  for (const char* name : {"LINK.ASC", "THEIRS.ASC"}) {
    SCOPED_TRACE(name);
    output::OutputFile file;
    EXPECT_FALSE(file.create(name));
    ASSERT_TRUE(file.fault());
    EXPECT_EQ(file.fault()->message(), std::string("Cannot create ") + name + ": File exists");
  }
  EXPECT_FALSE(fs::exists("outside/new.txt"));
  EXPECT_EQ(readBytes("THEIRS.ASC"), "theirs\r\n");
}

TEST_F(FileKindsTest, ANewFileWhoseBlockFailedGoesOnlyWhileItIsStillOurs) {
  struct Case {
    const char* name;
    std::function<void()> meanwhile;  // between the create and the block
    bool removed;
    std::string left;
  };
  const auto appendTheirs = [] {
    const int fd = ::open("NEW.ASC", O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_EQ(::write(fd, "theirs", 6), 6);
    ::close(fd);
  };
  const std::vector<Case> cases = {
      {"ours alone", [] {}, true, ""},
      {"another writer added bytes", appendTheirs, false, "theirs"},
      {"another file put in its place",
       [] {
         writeBytes("OTHER.ASC", "theirs");
         fs::rename("OTHER.ASC", "NEW.ASC");
       },
       false, "theirs"},
      {"another empty file put in its place",
       [] {
         writeBytes("OTHER.ASC", "");
         fs::rename("OTHER.ASC", "NEW.ASC");
       },
       false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("NEW.ASC");
    output::OutputFile file;
    ASSERT_TRUE(file.create("NEW.ASC"));
    EXPECT_TRUE(file.created());
    c.meanwhile();
    {
      const output_testing::SizeLimit limit(20);  // the block fails part-way
      EXPECT_FALSE(file.writeBlock(std::string(1000, 'o')));
    }
    file.discardCreated();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(fs::exists("NEW.ASC"), !c.removed);
    if (!c.removed) {
      EXPECT_EQ(readBytes("NEW.ASC"), c.left);
    }
  }
  // A file that was there is never ours to remove.
  writeBytes("OLD.ASC", "old");
  output::OutputFile old;
  ASSERT_TRUE(old.openForAppend("OLD.ASC"));
  EXPECT_FALSE(old.created());
  old.discardCreated();
  EXPECT_EQ(readBytes("OLD.ASC"), "old");
}

TEST_F(FileKindsTest, OnlyARegularFileIsWrittenTo) {
  struct Case {
    const char* name;
    std::function<std::string()> stage;  // why it cannot be staged here, or empty
    std::function<std::string()> received;
  };
  std::unique_ptr<ReadPipe> pipe;
  const auto linkTo = [](const char* device) {
    return [device] {
      const int probe = ::open(device, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
      if (probe < 0) return std::string(device) + " cannot be opened here";
      ::close(probe);
      fs::create_symlink(device, "SPECIAL.ASC");
      return std::string();
    };
  };
  const std::vector<Case> cases = {
      {"a link to the terminal", linkTo("/dev/tty"), nullptr},
      {"a link to a device that takes everything", linkTo("/dev/null"), nullptr},
      {"a link to a device that is always full", linkTo("/dev/full"), nullptr},
      {"a pipe with a reader",
       [&] {
         pipe = std::make_unique<ReadPipe>("SPECIAL.ASC");
         return pipe->open() ? std::string() : std::string("no pipe here");
       },
       [&] { return pipe->received(); }},
  };
  for (const Case& c : cases) {
    for (const char* answer : {"a\r\x1b", "o\r\x1b"}) {
      SCOPED_TRACE(std::string(c.name) + ", answer " + answer[0]);
      backend.waits.clear();
      workingFile.name.clear();
      if (const std::string skip = c.stage(); !skip.empty()) {
        std::printf("[file kinds] %s skipped: %s\n", c.name, skip.c_str());
        continue;
      }
      write(std::string("A"
                        "special\r") +
            answer);
      EXPECT_TRUE(sawOnRow(20, "Cannot open SPECIAL.ASC: not a regular file, Press <Esc> "));
      EXPECT_FALSE(sawOnRow(25, "Writing data"));
      EXPECT_EQ(backend.keysLeft(), 0u);
      EXPECT_EQ(kept, state::KeepMenuScreen::keep);
      if (c.received) {
        EXPECT_EQ(c.received(), "");
      }
      pipe.reset();
      fs::remove("SPECIAL.ASC");
    }
  }
}

}  // namespace
