// The four forms of the command line's output. Each is fed one text line at a time and prints
// as it goes, so that a line read from standard input is out before the next is read.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/banner_layout.h"
#include "app/output_sink.h"
#include "charset/glyph_lookup.h"
#include "output/block_layout.h"

namespace app {

class BannerExport {
 public:
  virtual ~BannerExport() = default;
  // One text line in code page 437.
  virtual void addLine(std::string_view line) = 0;
  virtual void finish() = 0;
};

// Where finished rows of big letters go: utf8 or html.
class RowWriter {
 public:
  virtual ~RowWriter() = default;
  // One row of the drawing in code page 437, without trailing blanks.
  virtual void row(std::string_view cp437) = 0;
  // A line of plain UTF-8 text among the rows, such as a heading.
  virtual void note(std::string_view utf8) = 0;
  // The rows since the last block make one: the drawing of one text line, with the blank rows
  // above it that part it from the line before.
  virtual void endBlock() {}
  virtual void finish() = 0;
};

// Rows as UTF-8 with LF; with an `sgr`, each row is wrapped in it and a reset. With
// `padBlocks`, each row is padded with blanks to the widest row of its block, so that a
// background colour stands as a rectangle.
std::unique_ptr<RowWriter> utf8Rows(OutputSink& out, std::string sgr, bool padBlocks = false);

// A standalone page; its head is written at once.
struct PageColors {
  int foreground = 7;  // 0-31, 16 and more blinking
  int background = 0;
};
std::unique_ptr<RowWriter> htmlRows(OutputSink& out, PageColors colors);

// The lines drawn in big letters on a screen without a bottom, row by row into `rows`.
std::unique_ptr<BannerExport> drawnRows(const charset::GlyphLookup& glyphs,
                                        const BannerShape& shape, RowWriter& rows);

// ans and asc: the block that Write Text to File puts in a new file, one for each screenful
// of maxLinesPerScreen lines. Throws std::runtime_error when a screenful leaves the screen.
// The shape's letter limit becomes the set's maxCharsPerLine.
std::unique_ptr<BannerExport> fileBlocks(const charset::GlyphLookup& glyphs, BannerShape shape,
                                         output::OutputFormat format, std::string ansiPrefix,
                                         OutputSink& out);

}  // namespace app
