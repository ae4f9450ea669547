// A file of the C library, closed when its owner goes, and the one way a file from outside is
// opened for reading.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace state {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading. The open never waits (a FIFO or a device at that name
// would block it, or be read for ever), and the file opened is checked, not the name, so a
// name swapped meanwhile changes nothing. On failure the file is empty and `problem` says why
// ("No such file or directory", "not a regular file").
OpenFile openRegularFile(const std::string& path, std::string& problem);

}  // namespace state
