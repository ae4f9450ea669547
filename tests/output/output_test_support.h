// Shared pieces of the output tests: a scratch folder as the current directory, a small
// character set with predictable glyphs, and file helpers.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "output/color_picker.h"
#include "output/viewer.h"
#include "output/working_file_line.h"
#include "output/writer.h"
#include "state/menu_screen.h"
#include "state/text_layout.h"
#include "support/console_fixture.h"
#include "support/set_shape.h"
#include "support/temp_folder.h"

namespace output_testing {

// A fresh folder that is the current directory for the life of the object.
class ScratchFolder {
 public:
  ScratchFolder() {
    path_ = testsupport::makeTempFolder("output-");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Writes beyond a size limit fail part-way, after some bytes went in. The limit is this
// process's own, so a child forked before it writes on.
class SizeLimit {
 public:
  explicit SizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~SizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  SizeLimit(const SizeLimit&) = delete;
  SizeLimit& operator=(const SizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

// Every letter is a block of its own character, height rows by width columns, with a blank
// glyph for everything else; bands are height rows apart, glyphs one column apart.
inline state::CharacterSet blockLetters(int height = 3, int width = 5) {
  return testsupport::makeSet({.letters = testsupport::Letters::blocks,
                               .setNumber = 1,
                               .glyphHeight = height,
                               .maxCharsPerLine = 20,
                               .maxLinesPerScreen = 7,
                               .lineAdvance = height,
                               .width = width,
                               .advance = width,
                               .blank = ' '});
}

// A console test in a scratch folder with the block letters loaded.
class OutputTest : public testsupport::ConsoleTest {
 protected:
  void setText(std::initializer_list<std::string> lines) {
    int i = 1;
    for (const std::string& line : lines) text.lines(i++) = line;
  }
  // Row r, columns from..to, as CP437 bytes.
  std::string bytesAt(int r, int from, int to) const {
    return con.screen().rowBytes(r).substr(static_cast<std::size_t>(from - 1),
                                           static_cast<std::size_t>(to - from + 1));
  }

  // Write Text to File and View Working File as the main menu runs them.
  void writeText() {
    kept =
        output::writeTextToFile(con, palette, modes, colorDisplay, set, text, colors, workingFile);
  }
  void viewFile() { kept = output::viewWorkingFile(con, palette, modes, workingFile); }

  bool colorDisplay = true;
  state::CharacterSet set = blockLetters();
  state::TextLayout text;
  output::OutputColors colors;
  output::WorkingFile workingFile;
  state::KeepMenuScreen kept = state::KeepMenuScreen::redraw;  // what the last one left
  ScratchFolder folder;
};

}  // namespace output_testing
