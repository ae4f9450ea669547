// The file the viewer shows: found by its name, read line by line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "output/line_splitter.h"
#include "state/open_file.h"

namespace output {

// The readable regular file for a typed (upper-cased) name: that exact name, or else a file
// of the same folder whose name differs only in letter case. Names with * or ? find nothing.
std::optional<std::filesystem::path> findViewFile(const std::string& name);

// The lines of an open file in order, piece by piece, without their line ends: the file is
// read 64 KiB at a time and nothing more is held, whatever the length of a line. Before each
// read the console is asked whether the program must end.
class LineReader {
 public:
  // stopAtEndOfFile: the bytes from the first end-of-file character (26) on are not read.
  LineReader(std::FILE* file, bool stopAtEndOfFile, console::Console& console);
  // The next piece of a line; a line may come in many, its last one ends it. Empty at the end
  // of the file, or when reading fails.
  std::optional<LinePiece> next();

 private:
  bool fill();

  std::FILE* file_;
  bool stopAtEndOfFile_;
  console::Console& console_;
  bool endOfInput_ = false;
  bool finished_ = false;
  std::vector<char> buffer_;
  LineSplitter splitter_;
};

state::OpenFile openForReading(const std::filesystem::path& path);

// The number of lines; 0 for an empty file. Counts beyond the 32-bit range stay at its top.
std::int32_t countLines(const std::filesystem::path& path, console::Console& console);

}  // namespace output
