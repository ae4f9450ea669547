// The command line's text from standard input, through its layout and its four encoders:
// readLinePieces, the lenient UTF-8 reading, the bands and the utf8, html, ans and asc output.
// Input: a format byte (low two bits: utf8, html, ans, asc; bit 2: centred), a width byte
// (the columns, 20 or more), an offset byte, then the bytes of standard input.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "charset/glyph_lookup.h"
#include "cli/banner_layout.h"
#include "cli/drawn_rows.h"
#include "cli/export_block.h"
#include "cli/export_html.h"
#include "cli/export_utf8.h"
#include "cli/input_lines.h"
#include "cli/output_sink.h"
#include "console/cp437.h"
#include "support/set_shape.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

// A set of two-row glyphs, four wide and five apart, whose blank glyph is blanks.
const state::CharacterSet& fuzzSet() {
  static const state::CharacterSet set = [] {
    state::CharacterSet made = testsupport::makeSet({.letters = testsupport::Letters::blocks,
                                                     .glyphHeight = 2,
                                                     .maxCharsPerLine = 12,
                                                     .maxLinesPerScreen = 2,
                                                     .lineAdvance = 3,
                                                     .width = 4,
                                                     .advance = 4,
                                                     .blank = ' '});
    made.glyphs(1).rows(2) = "AAAAAAAAAAAA";  // a lower row longer than the advance
    return made;
  }();
  return set;
}

// A file in memory to take the output and give it back.
class MemoryFile {
 public:
  MemoryFile() : fd_(::memfd_create("fuzz_cli_layout", 0)) { require(fd_ >= 0); }
  ~MemoryFile() { ::close(fd_); }
  int fd() const { return fd_; }
  std::string bytes() const {
    std::string all;
    char buffer[4096];
    for (off_t at = 0;;) {
      const ssize_t got = ::pread(fd_, buffer, sizeof buffer, at);
      require(got >= 0);
      if (got == 0) return all;
      all.append(buffer, static_cast<std::size_t>(got));
      at += got;
    }
  }

 private:
  int fd_;
};

// Characters of each line of UTF-8 text; none may pass the width.
void requireLinesWithin(std::string_view text, std::int64_t width) {
  std::int64_t characters = 0;
  for (const char byte : text) {
    if (byte == '\n') {
      characters = 0;
    } else if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
      require(++characters <= width);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int format = data[0] & 3;
  const charset::GlyphLookup glyphs(fuzzSet());
  cli::BannerShape shape;
  shape.center = (data[0] & 4) != 0;
  shape.width = std::max<int>(static_cast<int>(cli::widestGlyphRoom(glyphs)), 20 + data[1]);
  if (format >= 2) shape.width = 80;  // ans and asc take the screen's width
  shape.offset =
      std::min<int>(data[2], shape.width - static_cast<int>(cli::widestGlyphRoom(glyphs)));
  const std::string_view input(reinterpret_cast<const char*>(data + 3), size - 3);

  MemoryFile in;
  require(::pwrite(in.fd(), input.data(), input.size(), 0) == static_cast<ssize_t>(input.size()));
  MemoryFile outFile;
  {
    cli::OutputSink out(outFile.fd());
    std::unique_ptr<cli::RowWriter> rows;
    std::unique_ptr<cli::BannerExport> banner;
    if (format == 0) {
      rows = cli::utf8Rows(out, "", false);
    } else if (format == 1) {
      rows = cli::htmlRows(out, {});
    }
    banner =
        rows ? cli::drawnRows(glyphs, shape, *rows)
             : cli::fileBlocks(
                   glyphs, shape,
                   format == 2 ? output::OutputFormat::ansi : output::OutputFormat::ascii, "", out);
    std::string cp437;
    std::size_t lines = 0;
    cli::readLinePieces(
        in.fd(),
        [&](std::string_view piece, bool endsLine) {
          require(piece.size() <= cli::kInputChunk + 4);
          console::fromUtf8Leniently(piece, cp437);
          require(cp437.size() <= piece.size());
          banner->addPiece(cp437);
          if (endsLine) {
            ++lines;
            banner->endLine();
          }
        },
        [&] { out.flush(); });
    require(lines <= input.size() + 1);
    banner->finish();
    if (rows) rows->finish();
    out.flush();
  }
  const std::string output = outFile.bytes();
  if (format == 0) requireLinesWithin(output, shape.width);
  return 0;
}
