/*
 * Gathers output in a fixed buffer and hands it to the file descriptor when it fills or is
 * flushed.
 */
#include "cli/output_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cli {
namespace {

void writeAll(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    // A write may take only part of the bytes; the loop goes on with the rest.
    const ssize_t written = ::write(fd, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw OutputFailed{errno};
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

}  // namespace

void OutputSink::write(std::string_view bytes) {
  if (bytes.size() > buffer_.size() - used_) {
    flush();
    // Flushed first, so the order of the bytes holds.
    if (bytes.size() >= buffer_.size()) return writeAll(fd_, bytes.data(), bytes.size());
  }
  std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void OutputSink::flush() {
  const std::size_t count = used_;
  // Emptied before writing, so a flush after a failure does not send the same bytes twice.
  used_ = 0;
  writeAll(fd_, buffer_.data(), count);
}

}  // namespace cli
