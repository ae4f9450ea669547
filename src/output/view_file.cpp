#include "output/view_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <system_error>

namespace output {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kChunk = 64 * 1024;

bool readableRegularFile(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  return openForReading(path) != nullptr;
}

char lowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerCase(x) == lowerCase(y);
         });
}

}  // namespace

state::OpenFile openForReading(const fs::path& path) {
  std::string problem;
  return state::openRegularFile(path.string(), problem);
}

std::optional<fs::path> findViewFile(const std::string& name) {
  if (name.empty() || name.find_first_of("*?") != std::string::npos) return std::nullopt;
  const fs::path typed(name);
  if (readableRegularFile(typed)) return typed;

  const std::string wanted = typed.filename().string();
  if (wanted.empty()) return std::nullopt;
  const fs::path folder = typed.has_parent_path() ? typed.parent_path() : fs::path(".");
  std::error_code error;
  std::vector<fs::path> matches;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (sameIgnoringCase(entry->path().filename().string(), wanted)) {
      matches.push_back(entry->path());
    }
  }
  // Several spellings of one name: the first in byte order, so the choice never varies.
  std::sort(matches.begin(), matches.end());
  for (const fs::path& match : matches) {
    if (readableRegularFile(match)) return match;
  }
  return std::nullopt;
}

LineReader::LineReader(std::FILE* file, bool stopAtEndOfFile, console::Console& console)
    : file_(file), stopAtEndOfFile_(stopAtEndOfFile), console_(console) {}

bool LineReader::fill() {
  if (endOfInput_ || file_ == nullptr) return false;
  console_.throwIfInterrupted();
  buffer_.resize(kChunk);
  std::size_t got = std::fread(buffer_.data(), 1, kChunk, file_);
  if (got < kChunk) endOfInput_ = true;
  if (stopAtEndOfFile_) {
    if (const void* mark = std::memchr(buffer_.data(), '\x1a', got)) {
      got = static_cast<std::size_t>(static_cast<const char*>(mark) - buffer_.data());
      endOfInput_ = true;
    }
  }
  splitter_.feed(std::string_view(buffer_.data(), got));
  return got > 0;
}

std::optional<LinePiece> LineReader::next() {
  for (;;) {
    if (const auto piece = splitter_.next()) return piece;
    if (fill()) continue;
    if (finished_) return std::nullopt;
    finished_ = true;
    if (splitter_.finish()) return LinePiece{{}, true};  // the last line had no line end
    return std::nullopt;
  }
}

std::int32_t countLines(const fs::path& path, console::Console& console) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error || size == 0) return 0;
  const state::OpenFile file = openForReading(path);
  if (!file) return 0;
  LineReader reader(file.get(), false, console);
  std::int64_t count = 0;
  while (const auto piece = reader.next()) count += piece->endsLine ? 1 : 0;
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace output
