// Files that come from outside (the datafile, its extension, a viewed file) are taken only when
// they are regular files, and opening one never waits on what stands at its name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "charset/datafile.h"
#include "output/view_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Something other than a regular file at `name`. A FIFO gets a writer, with bytes waiting in
// it, so that a reader which does open it would read instead of waiting for ever.
struct SpecialFile {
  std::string kind;
  std::function<void(const fs::path&)> make;
};

class OutsideFilesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (writer_ >= 0) ::close(writer_);
  }

  std::vector<SpecialFile> specials() {
    return {
        {"a folder", [](const fs::path& name) { fs::create_directory(name); }},
        {"a FIFO",
         [this](const fs::path& name) {
           ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0);
           if (writer_ >= 0) ::close(writer_);
           writer_ = ::open(name.c_str(), O_RDWR | O_NONBLOCK);
           ASSERT_GE(writer_, 0);
           const std::string bytes(4096, 'A');
           ASSERT_EQ(::write(writer_, bytes.data(), bytes.size()), 4096);
         }},
        {"a link to a device", [](const fs::path& name) { fs::create_symlink("/dev/zero", name); }},
    };
  }

  testsupport::TempFolder folder;

 private:
  int writer_ = -1;
};

TEST_F(OutsideFilesTest, OnlyARegularFileIsOpened) {
  for (const SpecialFile& special : specials()) {
    SCOPED_TRACE(special.kind);
    const fs::path name = folder.path() / special.kind;
    special.make(name);

    charset::Datafile datafile;
    datafile.path = name.string();
    try {
      charset::openDatafile(datafile);
      ADD_FAILURE() << "the datafile was opened";
    } catch (const charset::DatafileError& error) {
      EXPECT_EQ(std::string(error.what()),
                "cannot open the datafile " + name.string() + ": not a regular file");
    }
    EXPECT_EQ(output::openForReading(name), nullptr) << "the viewer opened it";

    std::string problem;
    EXPECT_EQ(state::openRegularFile(name.string(), problem), nullptr);
    EXPECT_EQ(problem, "not a regular file");
  }
  std::string problem;
  EXPECT_EQ(state::openRegularFile((folder.path() / "none").string(), problem), nullptr);
  EXPECT_EQ(problem, "No such file or directory");
  const std::string regular = folder.write("plain", "ABC");
  const state::OpenFile file = state::openRegularFile(regular, problem);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(problem, "");
  char bytes[4] = {};
  EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file.get()), 3u);
  EXPECT_EQ(std::string(bytes), "ABC");
  EXPECT_EQ(::fcntl(::fileno(file.get()), F_GETFL) & O_NONBLOCK, 0) << "reads must wait";
  EXPECT_NE(::fcntl(::fileno(file.get()), F_GETFD) & FD_CLOEXEC, 0) << "a shell inherits it";
}

}  // namespace
