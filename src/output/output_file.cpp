#include "output/output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <thread>

#include "output/sauce.h"

namespace output {
namespace {

constexpr char kEndOfFile = 26;
constexpr off_t kEndOfFileWindow = 128;
constexpr auto kLockPatience = std::chrono::seconds(2);
// How often a block follows the name to a file another writer renamed over ours.
constexpr int kReopenTries = 3;
constexpr std::string_view kReplacedSinceTheQuestion = "replaced since the question";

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

// The birth time of the file open as `descriptor`, or of the file `name` leads to.
void readBirth(int descriptor, const char* name, FileIdentity& identity) {
  struct statx facts {};
  if (::statx(descriptor, name, name[0] == '\0' ? AT_EMPTY_PATH : 0, STATX_BTIME, &facts) != 0 ||
      (facts.stx_mask & STATX_BTIME) == 0) {
    return;
  }
  identity.bornKnown = true;
  identity.bornSeconds = facts.stx_btime.tv_sec;
  identity.bornNanoseconds = facts.stx_btime.tv_nsec;
}

// Whether the file open as `descriptor`, with these facts, is the one identified.
bool isTheFileIdentified(int descriptor, const struct stat& facts, const FileIdentity& asked) {
  if (!asked.known || asked.device != facts.st_dev || asked.inode != facts.st_ino) return false;
  FileIdentity opened;
  readBirth(descriptor, "", opened);
  return !asked.bornKnown || !opened.bornKnown ||
         (asked.bornSeconds == opened.bornSeconds &&
          asked.bornNanoseconds == opened.bornNanoseconds);
}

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

FileIdentity identify(const std::string& name) {
  FileIdentity identity;
  struct stat facts {};
  if (::lstat(name.c_str(), &facts) != 0) return identity;
  identity.exists = true;
  identity.link = S_ISLNK(facts.st_mode);
  if (identity.link && ::stat(name.c_str(), &facts) != 0) return identity;
  identity.known = true;
  identity.device = facts.st_dev;
  identity.inode = facts.st_ino;
  readBirth(AT_FDCWD, name.c_str(), identity);
  return identity;
}

bool OutputFile::openForAppend(const std::string& name, const std::optional<FileIdentity>& asked) {
  return open(name, Opening::existing, asked);
}

bool OutputFile::openForOutput(const std::string& name, const std::optional<FileIdentity>& asked) {
  return open(name, Opening::replaced, asked);
}

bool OutputFile::create(const std::string& name) {
  return open(name, Opening::created, std::nullopt);
}

bool OutputFile::refuse(int descriptor, std::string reason) {
  ::close(descriptor);
  return fail("open", std::move(reason));
}

bool OutputFile::open(const std::string& name, Opening opening,
                      const std::optional<FileIdentity>& asked) {
  if (descriptor_ >= 0) close();
  name_ = name;
  fault_.reset();
  created_ = false;
  ownBytes_ = 0;
  opening_ = opening;
  // Not blocking, so a pipe without a reader is refused instead of hanging the program, and
  // no terminal becomes ours by being opened. Every block is appended unless it replaces an
  // end-of-file mark, so bytes another writer adds meanwhile are never written over. An
  // overwrite writes from the start, so it is opened without O_APPEND, which an append-only
  // file refuses.
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_RDWR;
  if (opening != Opening::replaced) flags |= O_APPEND;
  if (opening == Opening::created) flags |= O_CREAT | O_EXCL | O_NOFOLLOW;
  // A link that was not there when the question was asked is never followed.
  if (asked && !asked->link) flags |= O_NOFOLLOW;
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
    return open(name, Opening::created, std::nullopt);  // gone since the question: made anew
  }
  if (descriptor < 0 && errno == ELOOP && asked && !asked->link) {
    return fail("open", std::string(kReplacedSinceTheQuestion));
  }
  if (descriptor < 0) return fail(opening == Opening::created ? "create" : "open", errno);

  struct stat facts {};
  if (::fstat(descriptor, &facts) != 0) {
    const int error = errno;
    ::close(descriptor);
    return fail("open", error);
  }
  // A terminal, a device, a pipe: never written to.
  if (!S_ISREG(facts.st_mode)) return refuse(descriptor, "not a regular file");
  if (asked && opening != Opening::created && !isTheFileIdentified(descriptor, facts, *asked)) {
    return refuse(descriptor, std::string(kReplacedSinceTheQuestion));
  }
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  descriptor_ = descriptor;
  created_ = opening == Opening::created;
  if (created_) opening_ = Opening::existing;  // a new file's block is an append
  struct stat named {};
  throughLink_ = ::lstat(name.c_str(), &named) == 0 && S_ISLNK(named.st_mode);
  device_ = facts.st_dev;
  inode_ = facts.st_ino;
  return true;
}

bool OutputFile::replacedUnderUs() const {
  struct stat ours {};
  struct stat named {};
  // A file made here that another replaced is theirs: the block does not follow the name.
  if (created_ || ::fstat(descriptor_, &ours) != 0 || ours.st_nlink != 0) return false;
  const int found = throughLink_ ? ::stat(name_.c_str(), &named) : ::lstat(name_.c_str(), &named);
  return found == 0 && S_ISREG(named.st_mode) &&
         (named.st_dev != ours.st_dev || named.st_ino != ours.st_ino);
}

bool OutputFile::writeBlock(std::string_view bytes, int lines) {
  for (int attempt = 0;; ++attempt) {
    if (descriptor_ < 0) return fail("write", EBADF);
    int retired = -1;  // the file an overwrite renamed ours over, closed once unlocked
    bool done = false;
    bool reopen = false;
    {
      const BlockLock lock(descriptor_);
      if (lock.busy()) return fail("write", EWOULDBLOCK);
      if (attempt < kReopenTries && replacedUnderUs()) {
        reopen = true;
      } else if (opening_ == Opening::replaced) {
        done = replace(bytes, retired);
      } else {
        done = appendBlock(bytes, lines);
      }
    }
    if (retired >= 0) ::close(retired);
    if (!reopen) return done;
    // An overwrite by another writer renamed a new file over this one: the block goes to the
    // file that now has the name.
    if (!open(std::string(name_), opening_, std::nullopt)) return false;
  }
}

bool OutputFile::appendBlock(std::string_view bytes, int lines) {
  // The end-of-file mark is looked for now, not at the open: the file may have grown since.
  const off_t length = lengthOf(descriptor_);
  if (length < 0) return fail("write", errno);
  if (readable_ && length > 0) {
    const off_t from = std::max<off_t>(0, length - static_cast<off_t>(sauce::kMaxTrailer));
    std::string tail(static_cast<std::size_t>(length - from), '\0');
    if (readAll(descriptor_, tail, from)) {
      if (const auto trailer = sauce::findTrailer(tail, static_cast<std::uint64_t>(length))) {
        // The block before the record's mark; the record stays last, brought up to date.
        const std::uint64_t dataSize = trailer->dataEnd + bytes.size();
        const std::uint32_t fileSize = dataSize > std::numeric_limits<std::uint32_t>::max()
                                           ? 0
                                           : static_cast<std::uint32_t>(dataSize);
        const auto count = static_cast<std::uint16_t>(
            std::min<long>(std::numeric_limits<std::uint16_t>::max(),
                           static_cast<long>(trailer->record.tInfo2) + std::max(0, lines)));
        std::string block(bytes);
        block += sauce::updatedTrailer(*trailer, fileSize, count);
        return writeOverMark(block, length, static_cast<off_t>(trailer->dataEnd), trailer->bytes);
      }
      const std::size_t windowStart =
          tail.size() - std::min<std::size_t>(tail.size(), kEndOfFileWindow);
      const std::size_t mark = tail.find(kEndOfFile, windowStart);
      if (mark != std::string::npos) {
        return writeOverMark(bytes, length, from + static_cast<off_t>(mark),
                             std::string_view(tail).substr(mark));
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

bool OutputFile::replace(std::string_view bytes, int& retired) {
  struct stat old {};
  if (::fstat(descriptor_, &old) != 0) return fail("write", errno);
  // Renaming over a file of several names would part it from the others.
  if (!throughLink_ && old.st_nlink == 1) {
    const Outcome outcome = replaceBeside(bytes, old, retired);
    if (outcome != Outcome::notHere) return outcome == Outcome::done;
  }
  return overwriteInPlace(bytes);
}

OutputFile::Outcome OutputFile::replaceBeside(std::string_view bytes, const struct stat& old,
                                              int& retired) {
  const std::filesystem::path path(name_);
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return Outcome::notHere;
  const auto discard = [&] {
    ::close(descriptor);
    ::unlink(temporary.c_str());
  };
  // The old file's owner, then its permissions: a change of owner clears the set-id bits.
  struct stat made {};
  if (::fstat(descriptor, &made) != 0 ||
      ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
       ::fchown(descriptor, old.st_uid, old.st_gid) != 0) ||
      ::fchmod(descriptor, old.st_mode & 07777) != 0) {
    discard();
    return Outcome::notHere;
  }
  std::size_t written = 0;
  int error = 0;
  if (!writeAt(descriptor, bytes, 0, written, error)) {
    discard();
    fail("write", error);
    return Outcome::failed;
  }
  // Whatever took the name meanwhile is not ours to replace.
  struct stat named {};
  if (::lstat(name_.c_str(), &named) != 0 || named.st_dev != old.st_dev ||
      named.st_ino != old.st_ino) {
    discard();
    fail("write", std::string(kReplacedSinceTheQuestion));
    return Outcome::failed;
  }
  if (::rename(temporary.c_str(), name_.c_str()) != 0) {
    discard();
    return Outcome::notHere;
  }
  retired = descriptor_;
  descriptor_ = descriptor;
  device_ = made.st_dev;
  inode_ = made.st_ino;
  return Outcome::done;
}

// Where no new file can take the name: the block over the old content, then the rest cut
// off; on a fault the bytes it covered go back.
bool OutputFile::overwriteInPlace(std::string_view bytes) {
  const off_t length = lengthOf(descriptor_);
  if (length < 0) return fail("write", errno);
  std::string covered;
  if (readable_) {
    covered.resize(std::min(static_cast<std::size_t>(length), bytes.size()));
    if (!readAll(descriptor_, covered, 0)) return fail("write", EIO);
  }
  std::size_t written = 0;
  int error = 0;
  bool done = writeAt(descriptor_, bytes, 0, written, error);
  const auto size = static_cast<off_t>(bytes.size());
  if (done && length > size && ::ftruncate(descriptor_, size) != 0) {
    error = errno;
    done = false;
  }
  if (done) return true;
  if (readable_) {
    std::size_t rewritten = 0;
    int ignored = 0;
    writeAt(descriptor_, covered, 0, rewritten, ignored);
    if (lengthOf(descriptor_) > length) {
      [[maybe_unused]] const int result = ::ftruncate(descriptor_, length);
    }
  }
  return fail("write", error);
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
