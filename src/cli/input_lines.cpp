#include "cli/input_lines.h"

#include <unistd.h>

#include <array>
#include <cerrno>

namespace cli {
namespace {

// The bytes at the end of the text that begin a UTF-8 character they do not finish.
std::size_t unfinishedCharacter(std::string_view text) {
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = (byte >> 5) == 0x6    ? 2
                               : (byte >> 4) == 0xE  ? 3
                               : (byte >> 3) == 0x1E ? 4
                                                     : 1;
    return length > back ? back : 0;
  }
  return 0;
}

}  // namespace

std::optional<LineEnd> LineEnds::next() {
  if (lf_ != std::string_view::npos && lf_ < from_) lf_ = text_.find('\n', from_);
  // Two searches for one byte each are quicker than one for either; the one for a CR stops
  // at the LF.
  const std::size_t limit = lf_ == std::string_view::npos ? text_.size() : lf_;
  std::size_t end = text_.substr(0, limit).find('\r', from_);
  if (end == std::string_view::npos) end = lf_;
  if (end == std::string_view::npos) return std::nullopt;
  const bool crLf = text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n';
  from_ = end + (crLf ? 2 : 1);
  return LineEnd{end, from_};
}

void readLinePieces(int fd, const std::function<void(std::string_view, bool)>& piece,
                    const std::function<void()>& beforeWait) {
  // Room for a read behind the few bytes of a character the read before cut.
  std::array<char, kInputChunk + 4> buffer;
  std::size_t carried = 0;
  bool lineOpen = false;  // a piece of the current line went out without its end
  bool afterCr = false;   // the read before ended in a CR: an LF first is its CR LF
  for (;;) {
    beforeWait();
    const ssize_t got = ::read(fd, buffer.data() + carried, kInputChunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw InputFailed{errno};
    }
    if (got == 0) break;
    std::string_view rest(buffer.data(), carried + static_cast<std::size_t>(got));
    if (afterCr && rest.front() == '\n') rest.remove_prefix(1);
    afterCr = false;
    std::size_t start = 0;
    LineEnds ends(rest);
    while (const std::optional<LineEnd> at = ends.next()) {
      piece(rest.substr(start, at->end - start), true);
      lineOpen = false;
      afterCr = at->next == rest.size() && rest[at->end] == '\r';
      start = at->next;
    }
    rest.remove_prefix(start);
    const std::size_t cut = unfinishedCharacter(rest);
    if (rest.size() > cut) {
      piece(rest.substr(0, rest.size() - cut), false);
      lineOpen = true;
    }
    // The cut character's first bytes go to the front, for the next read to finish.
    for (std::size_t i = 0; i < cut; ++i) buffer[i] = rest[rest.size() - cut + i];
    carried = cut;
  }
  if (lineOpen || carried > 0) piece(std::string_view(buffer.data(), carried), true);
}

}  // namespace cli
