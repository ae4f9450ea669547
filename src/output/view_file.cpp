#include "output/view_file.h"

#include <algorithm>
#include <limits>
#include <system_error>

#include "output/line_splitter.h"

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
  return state::OpenFile(std::fopen(path.c_str(), "rbe"));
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

LineReader::LineReader(std::FILE* file, bool stopAtEndOfFile)
    : file_(file), stopAtEndOfFile_(stopAtEndOfFile) {}

bool LineReader::fill() {
  if (endOfInput_ || file_ == nullptr) return false;
  buffer_.erase(0, position_);
  position_ = 0;
  const std::size_t had = buffer_.size();
  buffer_.resize(had + kChunk);
  const std::size_t got = std::fread(buffer_.data() + had, 1, kChunk, file_);
  buffer_.resize(had + got);
  if (stopAtEndOfFile_) {
    const std::size_t mark = buffer_.find('\x1a', had);
    if (mark != std::string::npos) {
      buffer_.resize(mark);
      endOfInput_ = true;
    }
  }
  if (got < kChunk) endOfInput_ = true;
  return true;
}

std::optional<std::string> LineReader::nextLine() {
  for (;;) {
    const std::string_view rest = std::string_view(buffer_).substr(position_);
    if (const auto found = findLineBreak(rest, endOfInput_)) {
      std::string line(rest.substr(0, found->length));
      position_ += found->consumed;
      return line;
    }
    if (!fill()) return std::nullopt;
  }
}

std::int32_t countLines(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error || size == 0) return 0;
  const state::OpenFile file = openForReading(path);
  if (!file) return 0;
  LineReader reader(file.get(), false);
  std::int64_t count = 0;
  while (reader.nextLine()) ++count;
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace output
