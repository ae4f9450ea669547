#include "cli/input_lines.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

namespace cli {
namespace {

std::string_view withoutCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

void readLines(int fd, const std::function<void(std::string_view)>& line,
               const std::function<void()>& beforeWait) {
  std::array<char, 65536> chunk;
  std::string partial;  // a line that goes on past the chunk
  for (;;) {
    beforeWait();
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      throw InputFailed{errno};
    }
    if (got == 0) break;
    std::string_view rest(chunk.data(), static_cast<std::size_t>(got));
    for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
      if (partial.empty()) {
        line(withoutCr(rest.substr(0, end)));
      } else {
        partial.append(rest.substr(0, end));
        line(withoutCr(partial));
        partial.clear();
      }
      rest.remove_prefix(end + 1);
    }
    partial.append(rest);
  }
  if (!partial.empty()) line(withoutCr(partial));
}

}  // namespace cli
