/*
 * Turns a path into a Font in two stages: readFontBytes opens, checks and reads the file, then
 * fontFromBytes parses what came back, and loadFontFile joins the two. Failed system calls and
 * FontError alike leave here as FontFileError with the path in front, so callers have one type to
 * catch for them. The descriptor belongs to a local object, which closes it when refuse throws as
 * well.
 */
#include "figfont/font_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "figfont/font_error.h"
#include "figfont/font_reader.h"
#include "figfont/zip_archive.h"

namespace figfont {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void refuse(const std::string& path, const std::string& what) {
  throw FontFileError(path + ": " + what);
}

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

std::string readFontBytes(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO. The type is then
  // checked on the open descriptor, so the file checked is the one that is read.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) refuse(path, std::strerror(errno));
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) refuse(path, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) refuse(path, "is " + kindOf(status.st_mode) + ", not a font file");
  if (static_cast<std::uintmax_t>(status.st_size) > kMaxFontBytes) {
    refuse(path,
           "is larger than " + std::to_string(kMaxFontBytes >> 20) + " MiB, more than any font");
  }
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(status.st_size));
  std::size_t have = 0;
  for (;;) {
    // One byte of room past the size seen, so that a file still growing is noticed.
    if (have == bytes.size()) {
      if (bytes.size() >= kMaxFontBytes) refuse(path, "grows past the limit of a font file");
      bytes.resize(std::min(kMaxFontBytes, bytes.size() + 4096));
    }
    const ssize_t got = ::read(file.get(), bytes.data() + have, bytes.size() - have);
    if (got < 0) {
      if (errno == EINTR) continue;
      refuse(path, std::strerror(errno));
    }
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  // Spare room added for growth, or a file that shrank, leaves unread bytes at the end; they are
  // cut off before the archive check.
  bytes.resize(have);
  if (isZipArchive(bytes)) {
    try {
      return firstEntry(bytes, kMaxFontBytes);
    } catch (const FontError& error) {
      refuse(path, error.what());
    }
  }
  return bytes;
}

Font fontFromBytes(const std::string& path, const std::string& bytes) {
  try {
    return readFont(bytes);
  } catch (const FontError& error) {
    if (error.line() > 0)
      refuse(path, "line " + std::to_string(error.line()) + ": " + error.what());
    refuse(path, error.what());
  }
}

Font loadFontFile(const std::string& path) {
  return fontFromBytes(path, readFontBytes(path));
}

}  // namespace figfont
