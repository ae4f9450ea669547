// The file the viewer shows: found by its name, read line by line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "state/program_state.h"

namespace output {

// The readable regular file for a typed (upper-cased) name: that exact name, or else a file
// of the same folder whose name differs only in letter case. Names with * or ? find nothing.
std::optional<std::filesystem::path> findViewFile(const std::string& name);

// Lines of an open file in order, without their line ends.
class LineReader {
 public:
  // stopAtEndOfFile: the bytes from the first end-of-file character (26) on are not read.
  LineReader(std::FILE* file, bool stopAtEndOfFile);
  // Empty at the end of the file, or when reading fails.
  std::optional<std::string> nextLine();

 private:
  bool fill();

  std::FILE* file_;
  bool stopAtEndOfFile_;
  bool endOfInput_ = false;
  std::string buffer_;
  std::size_t position_ = 0;
};

state::OpenFile openForReading(const std::filesystem::path& path);

// The number of lines; 0 for an empty file. Counts beyond the 32-bit range stay at its top.
std::int32_t countLines(const std::filesystem::path& path);

}  // namespace output
