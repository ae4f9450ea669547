// The viewer's line splitting over any file bytes: LineSplitter fed whole or in pieces,
// splitLines, and the LineReader that feeds the viewer from a file. Input: one flag byte,
// then the file's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "output/line_splitter.h"
#include "output/view_file.h"
#include "state/open_file.h"
#include "support/memory_backend.h"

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

// Gathers the pieces of lines, checking each: no line end inside, and no empty piece that
// does not end a line.
class Lines {
 public:
  void add(const output::LinePiece& piece) {
    require(piece.text.find_first_of("\r\n") == std::string_view::npos);
    require(piece.endsLine || !piece.text.empty());
    line_.append(piece.text);
    if (!piece.endsLine) return;
    lines_.push_back(line_);
    line_.clear();
  }
  std::vector<std::string> take() {
    require(line_.empty());
    return std::move(lines_);
  }
  std::size_t size() const { return lines_.size(); }

 private:
  std::vector<std::string> lines_;
  std::string line_;
};

// A small generator, so a seed gives any number of cut points.
std::uint32_t nextRandom(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

std::uint32_t hashOf(const std::uint8_t* data, std::size_t size) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return hash;
}

// The bytes fed a few at a time, as reads of a file would bring them.
std::vector<std::string> piecewiseLines(std::string_view bytes, std::uint32_t seed) {
  output::LineSplitter splitter;
  Lines lines;
  seed |= 1;
  while (!bytes.empty()) {
    const std::size_t length = std::min<std::size_t>(nextRandom(seed) % 9, bytes.size());
    splitter.feed(bytes.substr(0, length));
    while (const auto piece = splitter.next()) lines.add(*piece);
    bytes.remove_prefix(length);
  }
  if (splitter.finish()) lines.add(output::LinePiece{{}, true});
  require(!splitter.finish());  // the end stays the end
  return lines.take();
}

std::vector<std::string> readerLines(std::string& file, bool stopAtEndOfFile) {
  if (file.empty()) return {};  // fmemopen refuses no bytes
  const state::OpenFile handle(fmemopen(file.data(), file.size(), "rb"));
  require(handle != nullptr);
  testsupport::MemoryBackend backend;
  console::Console console(backend);
  output::LineReader reader(handle.get(), stopAtEndOfFile, console);
  Lines lines;
  while (const std::optional<output::LinePiece> piece = reader.next()) {
    lines.add(*piece);
    require(lines.size() <= file.size());
  }
  require(!reader.next());  // the end stays the end
  // One check before each read: the 64 KB pieces and the one that finds the end.
  require(static_cast<std::size_t>(backend.interruptChecks) <= file.size() / kReaderChunk + 2);
  return lines.take();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::vector<std::string> lines = expectedLines(bytes);
  require(output::splitLines(bytes) == lines);
  require(piecewiseLines(bytes, hashOf(data, size)) == lines);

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
