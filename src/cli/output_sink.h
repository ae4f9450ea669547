// Standard output of the command-line mode: bytes gathered in a buffer and written with as
// few system calls as the output allows.
#pragma once

#include <array>
#include <string_view>

namespace cli {

// A write that failed, with its errno; EPIPE is a reader that went away.
struct OutputFailed {
  int error;
};

class OutputSink {
 public:
  explicit OutputSink(int fd) : fd_(fd) {}
  OutputSink(const OutputSink&) = delete;
  OutputSink& operator=(const OutputSink&) = delete;

  void write(std::string_view bytes);
  void put(char byte) {
    if (used_ == buffer_.size()) flush();
    buffer_[used_++] = byte;
  }
  // Throws OutputFailed.
  void flush();

 private:
  int fd_;
  std::size_t used_ = 0;
  std::array<char, 65536> buffer_;
};

}  // namespace cli
