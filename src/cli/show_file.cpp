/*
 * Shows a file by reading its tail first, since the trailer there decides the width, the blink
 * handling and where the content ends. The content then goes in chunks through an AnsiConsole onto
 * a ShowScreen, which writes rows to the sink as they scroll off. The rows still on the screen
 * come out only with the closing finish().
 */
#include "cli/show_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "cli/cli_options.h"
#include "cli/show_screen.h"
#include "console/ansi_console.h"
#include "output/sauce.h"

namespace cli {
namespace {

constexpr std::size_t kChunk = 65536;

class ReadFile {
 public:
  // Without blocking, so that a FIFO or a device never holds the program; only a regular
  // file is read.
  explicit ReadFile(const std::string& path)
      : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
    if (fd_ < 0) fail();
    struct stat status {};
    if (::fstat(fd_, &status) != 0) fail();
    // The destructor does not run for an object whose constructor throws, so the descriptor is
    // closed here by hand.
    if (!S_ISREG(status.st_mode)) {
      ::close(fd_);
      throw std::runtime_error(path_ + ": not a regular file");
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
  }
  ~ReadFile() { ::close(fd_); }
  // A copy would close the same descriptor a second time.
  ReadFile(const ReadFile&) = delete;
  ReadFile& operator=(const ReadFile&) = delete;

  std::uint64_t size() const { return size_; }

  // Up to `count` bytes from `offset`; fewer only at the end of the file.
  std::size_t readAt(std::uint64_t offset, char* into, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
      // pread takes its own offset, so reading the tail leaves no file position to restore; a
      // short read just goes round again for the rest.
      const ssize_t n = ::pread(fd_, into + got, count - got, static_cast<off_t>(offset + got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail();
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    return got;
  }

  std::string readAt(std::uint64_t offset, std::size_t count) {
    std::string bytes(count, '\0');
    bytes.resize(readAt(offset, bytes.data(), count));
    return bytes;
  }

 private:
  [[noreturn]] void fail() {
    // Saved first, because building the message may itself change errno.
    const int error = errno;
    throw std::runtime_error(path_ + ": " + std::strerror(error));
  }

  std::string path_;
  int fd_;
  std::uint64_t size_ = 0;
};

namespace sauce = output::sauce;

// The record's width for character data, else the screen's.
int widthOf(const std::optional<sauce::Trailer>& trailer) {
  if (!trailer || trailer->record.dataType != sauce::kCharacterData) return kFileWidth;
  const int width = trailer->record.tInfo1;
  // A width of 0 or one above kMaxWidth falls back to kFileWidth.
  return width >= 1 && width <= kMaxWidth ? width : kFileWidth;
}

}  // namespace

void showFile(const std::string& path, bool colours, OutputSink& out) {
  ReadFile file(path);
  // The minimum keeps the offset below from going under zero: a file shorter than kMaxTrailer is
  // read whole, from offset 0.
  const std::uint64_t tailSize = std::min<std::uint64_t>(file.size(), sauce::kMaxTrailer);
  const std::optional<sauce::Trailer> trailer = sauce::findTrailer(
      file.readAt(file.size() - tailSize, static_cast<std::size_t>(tailSize)), file.size());
  const std::uint64_t contentEnd = trailer ? trailer->dataEnd : file.size();
  const bool iceColours = trailer && (trailer->record.flags & 1) != 0;
  ShowScreen screen(widthOf(trailer), colours, out, iceColours);
  console::AnsiConsole stream(screen);
  std::vector<char> chunk(kChunk);
  for (std::uint64_t at = 0; at < contentEnd;) {
    // The last chunk stops at contentEnd, so the trailer is not drawn: 70000 bytes of content are
    // read as 65536 and then 4464.
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, contentEnd - at));
    const std::size_t got = file.readAt(at, chunk.data(), want);
    if (got == 0) break;  // the file grew shorter meanwhile
    const std::string_view bytes(chunk.data(), got);
    // Viewers stop at the end-of-file byte, as the system's own type command did.
    const std::size_t end = bytes.find(sauce::kEndOfFile);
    // The console keeps its parser state between calls, so an escape sequence split across two
    // chunks still works. Without an end-of-file byte, end is npos and the whole chunk is written.
    stream.write(bytes.substr(0, end));
    if (end != std::string_view::npos) break;
    at += got;
  }
  screen.finish();
}

}  // namespace cli
