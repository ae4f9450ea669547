#include "output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace output {
namespace {

constexpr char kEndOfFile = 26;
constexpr off_t kEndOfFileWindow = 128;

// Writes all bytes at offset, or everything when offset is negative (a device or pipe).
bool writeAll(int descriptor, std::string_view bytes, off_t offset, int& error) {
  while (!bytes.empty()) {
    const ssize_t done = offset >= 0 ? ::pwrite(descriptor, bytes.data(), bytes.size(), offset)
                                     : ::write(descriptor, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    if (done == 0) {
      error = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
    if (offset >= 0) offset += done;
  }
  return true;
}

bool readAll(int descriptor, std::string& bytes, off_t offset) {
  std::size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t done = ::pread(descriptor, bytes.data() + have, bytes.size() - have,
                                 offset + static_cast<off_t>(have));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    have += static_cast<std::size_t>(done);
  }
  return true;
}

}  // namespace

OutputFile::~OutputFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool OutputFile::fail(const char* action, int error) {
  fault_ = FileFault{action, name_, std::strerror(error)};
  return false;
}

bool OutputFile::openForAppend(const std::string& name) {
  return open(name, false);
}

bool OutputFile::openForOutput(const std::string& name) {
  return open(name, true);
}

bool OutputFile::open(const std::string& name, bool empty) {
  if (descriptor_ >= 0) close();
  name_ = name;
  fault_.reset();
  displaced_.clear();
  struct stat facts {};
  const char* action = ::stat(name.c_str(), &facts) == 0 ? "open" : "create";
  // Not blocking: a pipe without a reader is refused instead of hanging the program.
  const int flags = O_CLOEXEC | O_CREAT | O_NONBLOCK | (empty ? O_WRONLY | O_TRUNC : O_RDWR);
  descriptor_ = ::open(name.c_str(), flags, 0666);
  bool readable = !empty;
  if (descriptor_ < 0 && !empty && errno == EACCES) {
    // A file we may write but not read: appended at its end.
    descriptor_ = ::open(name.c_str(), O_CLOEXEC | O_CREAT | O_NONBLOCK | O_WRONLY, 0666);
    readable = false;
  }
  if (descriptor_ < 0) return fail(action, errno);
  ::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK);

  if (::fstat(descriptor_, &facts) != 0) {
    const int error = errno;
    ::close(descriptor_);
    descriptor_ = -1;
    return fail("open", error);
  }
  regular_ = S_ISREG(facts.st_mode);
  originalSize_ = regular_ ? facts.st_size : 0;
  start_ = originalSize_;
  if (regular_ && readable && originalSize_ > 0) {
    const off_t windowStart =
        originalSize_ > kEndOfFileWindow ? originalSize_ - kEndOfFileWindow : 0;
    std::string tail(static_cast<std::size_t>(originalSize_ - windowStart), '\0');
    if (readAll(descriptor_, tail, windowStart)) {
      const std::size_t mark = tail.find(kEndOfFile);
      if (mark != std::string::npos) {
        start_ = windowStart + static_cast<off_t>(mark);
        displaced_ = tail.substr(mark);
      }
    }
  }
  return true;
}

void OutputFile::putBack() {
  if (!regular_) return;
  // Back to the old length, and the end-of-file mark and what follows it restored.
  if (::ftruncate(descriptor_, originalSize_) != 0) return;
  int ignored = 0;
  writeAll(descriptor_, displaced_, start_, ignored);
}

bool OutputFile::writeBlock(std::string_view bytes) {
  if (descriptor_ < 0) return fail("write", EBADF);
  int error = 0;
  if (!writeAll(descriptor_, bytes, regular_ ? start_ : -1, error)) {
    putBack();
    return fail("write", error);
  }
  if (!regular_) return true;
  const off_t end = start_ + static_cast<off_t>(bytes.size());
  // A short block over a long tail after the end-of-file mark: the rest of the tail goes.
  if (end < originalSize_ && ::ftruncate(descriptor_, end) != 0) {
    error = errno;
    putBack();
    return fail("write", error);
  }
  start_ = originalSize_ = end;
  displaced_.clear();
  return true;
}

bool OutputFile::close() {
  if (descriptor_ < 0) return true;
  const int result = ::close(descriptor_);
  descriptor_ = -1;
  if (result != 0 && errno != EINTR) return fail("close", errno);
  return true;
}

}  // namespace output
