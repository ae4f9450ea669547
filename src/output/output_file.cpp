#include "output/output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace output {
namespace {

constexpr char kEndOfFile = 26;
constexpr off_t kEndOfFileWindow = 128;
constexpr auto kLockPatience = std::chrono::seconds(2);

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

// Writes bytes at offset; `written` counts what went in, also when it fails part-way.
bool writeAt(int descriptor, std::string_view bytes, off_t offset, std::size_t& written,
             int& error) {
  written = 0;
  while (written < bytes.size()) {
    const ssize_t done = ::pwrite(descriptor, bytes.data() + written, bytes.size() - written,
                                  offset + static_cast<off_t>(written));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      error = done < 0 ? errno : ENOSPC;
      return false;
    }
    written += static_cast<std::size_t>(done);
  }
  return true;
}

off_t lengthOf(int descriptor) {
  struct stat facts {};
  return ::fstat(descriptor, &facts) == 0 ? facts.st_size : -1;
}

// An exclusive lock on the file for one block, so that two Kaligrons appending at once take
// turns. A holder that keeps it too long makes the block fail; where the file system has no
// locks, the block goes on without.
class BlockLock {
 public:
  explicit BlockLock(int descriptor) : descriptor_(descriptor) {
    const auto until = std::chrono::steady_clock::now() + kLockPatience;
    for (;;) {
      if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
        held_ = true;
        return;
      }
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) return;
      if (std::chrono::steady_clock::now() >= until) {
        busy_ = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~BlockLock() {
    if (held_) ::flock(descriptor_, LOCK_UN);
  }
  BlockLock(const BlockLock&) = delete;
  BlockLock& operator=(const BlockLock&) = delete;
  bool busy() const { return busy_; }

 private:
  int descriptor_;
  bool held_ = false;
  bool busy_ = false;
};

}  // namespace

OutputFile::~OutputFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool OutputFile::fail(const char* action, int error) {
  return fail(action, std::string(std::strerror(error)));
}

bool OutputFile::fail(const char* action, std::string reason) {
  fault_ = FileFault{action, name_, std::move(reason)};
  return false;
}

bool OutputFile::openForAppend(const std::string& name) {
  return open(name, Opening::existing);
}

bool OutputFile::openForOutput(const std::string& name) {
  return open(name, Opening::emptied);
}

bool OutputFile::create(const std::string& name) {
  return open(name, Opening::created);
}

bool OutputFile::open(const std::string& name, Opening opening) {
  if (descriptor_ >= 0) close();
  name_ = name;
  fault_.reset();
  created_ = false;
  ownBytes_ = 0;
  // Not blocking, so a pipe without a reader is refused instead of hanging the program, and
  // no terminal becomes ours by being opened. Every block is appended unless it replaces an
  // end-of-file mark, so bytes another writer adds meanwhile are never written over.
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_APPEND | O_RDWR;
  if (opening == Opening::created) flags |= O_CREAT | O_EXCL | O_NOFOLLOW;
  if (opening == Opening::emptied) flags |= O_TRUNC;
  int descriptor = ::open(name.c_str(), flags, 0666);
  readable_ = true;
  if (descriptor < 0 && errno == EACCES) {
    // A file we may write but not read: appended at its end.
    descriptor = ::open(name.c_str(), (flags & ~O_RDWR) | O_WRONLY, 0666);
    readable_ = false;
  }
  if (descriptor < 0 && errno == ENOENT && opening != Opening::created) {
    struct stat facts {};
    // A link whose target is missing is not followed to make a file somewhere else.
    if (::lstat(name.c_str(), &facts) == 0) return fail("open", ENOENT);
    return open(name, Opening::created);  // gone since the question: made anew
  }
  if (descriptor < 0) return fail(opening == Opening::created ? "create" : "open", errno);

  struct stat facts {};
  if (::fstat(descriptor, &facts) != 0) {
    const int error = errno;
    ::close(descriptor);
    return fail("open", error);
  }
  // A terminal, a device, a pipe: never written to.
  if (!S_ISREG(facts.st_mode)) {
    ::close(descriptor);
    return fail("open", std::string("not a regular file"));
  }
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  descriptor_ = descriptor;
  created_ = opening == Opening::created;
  device_ = facts.st_dev;
  inode_ = facts.st_ino;
  return true;
}

bool OutputFile::writeBlock(std::string_view bytes) {
  if (descriptor_ < 0) return fail("write", EBADF);
  const BlockLock lock(descriptor_);
  if (lock.busy()) return fail("write", EWOULDBLOCK);
  // The end-of-file mark is looked for now, not at the open: the file may have grown since.
  const off_t length = lengthOf(descriptor_);
  if (length < 0) return fail("write", errno);
  if (readable_ && length > 0) {
    const off_t from = std::max<off_t>(0, length - kEndOfFileWindow);
    std::string tail(static_cast<std::size_t>(length - from), '\0');
    if (readAll(descriptor_, tail, from)) {
      const std::size_t mark = tail.find(kEndOfFile);
      if (mark != std::string::npos) {
        return writeOverMark(bytes, length, from + static_cast<off_t>(mark), tail.substr(mark));
      }
    }
  }
  return append(bytes);
}

bool OutputFile::append(std::string_view bytes) {
  std::size_t written = 0;
  off_t start = -1;
  off_t end = -1;
  bool ours = true;  // our bytes lie together at the end of what was written
  int error = 0;
  while (written < bytes.size()) {
    const ssize_t done = ::write(descriptor_, bytes.data() + written, bytes.size() - written);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      error = done < 0 ? errno : ENOSPC;
      break;
    }
    const off_t now = ::lseek(descriptor_, 0, SEEK_CUR);
    if (start < 0) start = now - done;
    if (end >= 0 && now - done != end) ours = false;  // another writer's bytes came between
    end = now;
    written += static_cast<std::size_t>(done);
  }
  if (written == bytes.size()) {
    ownBytes_ += static_cast<off_t>(written);
    return true;
  }
  // Our bytes out again, but only while nothing follows them.
  if (written > 0 && ours && lengthOf(descriptor_) == end) {
    [[maybe_unused]] const int ignored = ::ftruncate(descriptor_, start);
  }
  return fail("write", error);
}

bool OutputFile::writeOverMark(std::string_view bytes, off_t length, off_t mark,
                               std::string_view displaced) {
  const int flags = ::fcntl(descriptor_, F_GETFL);
  if (::fcntl(descriptor_, F_SETFL, flags & ~O_APPEND) != 0) return fail("write", errno);

  std::size_t written = 0;
  int error = 0;
  bool done = writeAt(descriptor_, bytes, mark, written, error);
  const off_t end = mark + static_cast<off_t>(written);
  const off_t now = lengthOf(descriptor_);
  // A short block over a long tail after the mark: the rest of the tail goes, unless
  // someone has appended after it meanwhile.
  if (done && end < length && now == length && ::ftruncate(descriptor_, end) != 0) {
    error = errno;
    done = false;
  }
  if (!done) {
    // The mark and what followed it back over our bytes; those past the old end go too,
    // unless someone has written after them meanwhile.
    std::size_t rewritten = 0;
    int ignored = 0;
    writeAt(descriptor_, displaced, mark, rewritten, ignored);
    if (now == std::max(length, end)) {
      [[maybe_unused]] const int result = ::ftruncate(descriptor_, length);
    }
  }
  ::fcntl(descriptor_, F_SETFL, flags);
  if (!done) return fail("write", error);
  return true;
}

void OutputFile::discardCreated() {
  if (!created_) return;
  created_ = false;
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
  // By its name, which another may have taken over since: only the very file made here goes.
  struct stat facts {};
  if (::lstat(name_.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) return;
  if (facts.st_dev != device_ || facts.st_ino != inode_ || facts.st_size > ownBytes_) return;
  ::unlink(name_.c_str());
}

bool OutputFile::close() {
  if (descriptor_ < 0) return true;
  const int result = ::close(descriptor_);
  descriptor_ = -1;
  if (result != 0 && errno != EINTR) return fail("close", errno);
  return true;
}

}  // namespace output
