#include "output/line_splitter.h"

#include <cstring>

namespace output {
namespace {

const char* find(std::string_view bytes, char wanted) {
  const void* found = std::memchr(bytes.data(), wanted, bytes.size());
  return found != nullptr ? static_cast<const char*>(found) : bytes.data() + bytes.size();
}

}  // namespace

void LineSplitter::feed(std::string_view bytes) {
  rest_ = bytes;
  cr_ = lf_ = nullptr;
}

std::optional<LinePiece> LineSplitter::next() {
  if (afterCr_ && !rest_.empty()) {
    if (rest_.front() == '\n') rest_.remove_prefix(1);
    afterCr_ = false;
  }
  if (rest_.empty()) return std::nullopt;
  const char* begin = rest_.data();
  if (cr_ == nullptr || cr_ < begin) cr_ = find(rest_, '\r');
  if (lf_ == nullptr || lf_ < begin) lf_ = find(rest_, '\n');
  const char* end = cr_ < lf_ ? cr_ : lf_;
  const auto length = static_cast<std::size_t>(end - begin);
  if (length == rest_.size()) {
    inLine_ = true;
    const LinePiece piece{rest_, false};
    rest_ = {};
    return piece;
  }
  afterCr_ = *end == '\r';
  inLine_ = false;
  const LinePiece piece{rest_.substr(0, length), true};
  rest_.remove_prefix(length + 1);
  return piece;
}

bool LineSplitter::finish() {
  const bool open = inLine_;
  inLine_ = false;
  afterCr_ = false;
  return open;
}

std::vector<std::string> splitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  LineSplitter splitter;
  splitter.feed(bytes);
  std::string line;
  while (const auto piece = splitter.next()) {
    line.append(piece->text);
    if (!piece->endsLine) continue;
    lines.push_back(std::move(line));
    line.clear();
  }
  if (splitter.finish()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace output
