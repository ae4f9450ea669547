// A file of the C library, closed when its owner goes.
#pragma once

#include <cstdio>
#include <memory>

namespace state {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace state
