// The viewer's line splitting over any file bytes: findLineBreak, splitLines and the
// LineReader that feeds the viewer from a file. Input: one flag byte, then the file's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/line_splitter.h"
#include "output/view_file.h"
#include "state/program_state.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

// LineReader reads the file in pieces of this size; a line across the seam must stay whole.
constexpr std::size_t kReaderChunk = 64 * 1024;

bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// The lines by a rule of our own: each CR LF, CR or LF ends one; the text after the last end
// is one more line when there is any.
std::vector<std::string> expectedLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!isLineEnd(bytes[i])) {
      line += bytes[i];
      continue;
    }
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A line break found anywhere: its text holds no line end, and what it consumes past the text is
// exactly one line end, or nothing at the end of the input.
void checkBreak(std::string_view bytes, bool endOfInput, const output::LineBreak& found) {
  require(found.length <= found.consumed && found.consumed <= bytes.size());
  require(found.consumed > 0);
  const std::string_view text = bytes.substr(0, found.length);
  require(text.find_first_of("\r\n") == std::string_view::npos);
  const std::string_view end = bytes.substr(found.length, found.consumed - found.length);
  if (end.empty()) {
    require(endOfInput && found.consumed == bytes.size());
  } else {
    require(end == "\r\n" || end == "\n" || end == "\r");
    // A lone CR is a whole line end only when the byte after it is known not to be an LF.
    if (end == "\r")
      require(found.consumed < bytes.size() ? bytes[found.consumed] != '\n' : endOfInput);
  }
}

// Bytes arriving a few at a time: on a prefix of the first line and its end, a line that
// findLineBreak gives is the line it gives once all bytes are there. Only the cuts around the
// line end can differ, so those are the ones tried.
void checkFirstLine(std::string_view bytes) {
  const std::optional<output::LineBreak> whole = output::findLineBreak(bytes, true);
  if (!whole) return;
  checkBreak(bytes, true, *whole);
  const std::size_t length = whole->length;
  const std::size_t consumed = whole->consumed;
  for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, length / 2, length - 1, length,
                                length + 1, consumed - 1, consumed, consumed + 1}) {
    if (cut > bytes.size()) continue;  // also the wrapped-around length - 1 of an empty line
    const std::string_view prefix = bytes.substr(0, cut);
    if (const auto partial = output::findLineBreak(prefix, false)) {
      checkBreak(prefix, false, *partial);
      require(whole->length == partial->length && whole->consumed == partial->consumed);
    }
    if (const auto atEnd = output::findLineBreak(prefix, true)) checkBreak(prefix, true, *atEnd);
  }
}

// Every line in turn, as the reader walks the buffer.
void checkEveryLine(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::optional<output::LineBreak> found = output::findLineBreak(bytes, true);
    require(found.has_value());
    checkFirstLine(bytes);
    bytes.remove_prefix(found->consumed);
  }
}

std::uint32_t hashOf(const std::uint8_t* data, std::size_t size) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return hash;
}

std::vector<std::string> readerLines(std::string& file, bool stopAtEndOfFile) {
  std::vector<std::string> lines;
  if (file.empty()) return lines;  // fmemopen refuses no bytes
  const state::OpenFile handle(fmemopen(file.data(), file.size(), "rb"));
  require(handle != nullptr);
  output::LineReader reader(handle.get(), stopAtEndOfFile);
  while (const std::optional<std::string> line = reader.nextLine()) {
    lines.push_back(*line);
    require(lines.size() <= file.size());
  }
  require(!reader.nextLine());  // the end stays the end
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::vector<std::string> lines = output::splitLines(bytes);
  require(lines == expectedLines(bytes));
  checkEveryLine(bytes);

  // The file as the viewer reads it. For one input in 64, picked by a hash so mutations
  // re-roll it, a filler line puts the reader's seam between two pieces inside the input: with
  // flag bit 1 just after its first CR, else after its first (flags >> 2) bytes. Rarely,
  // because scanning the filler costs as much as a thousand short inputs.
  std::string file;
  std::vector<std::string> filler;
  if (hashOf(data, size) % 64 == 0) {
    const std::size_t firstCr = bytes.find('\r');
    const std::size_t nearSide =
        (flags & 2) && firstCr < 64 ? firstCr + 1 : std::min<std::size_t>(flags >> 2, bytes.size());
    file.assign(kReaderChunk - 1 - nearSide, 'x');
    filler.push_back(file);
    file += '\n';
  }
  file.append(bytes);
  const auto withFiller = [&](std::vector<std::string> after) {
    after.insert(after.begin(), filler.begin(), filler.end());
    return after;
  };
  require(readerLines(file, false) == withFiller(lines));

  // Stopping at the end-of-file character: the lines of the bytes before it.
  const std::string_view beforeMark = bytes.substr(0, bytes.find('\x1a'));
  require(readerLines(file, true) == withFiller(expectedLines(beforeMark)));
  return 0;
}
