// The command line's output in its four forms (utf8, html, ans, asc). Each is fed one text
// line at a time, or a line in pieces, and prints as it goes, so that a line read from
// standard input is out before the next is read, and a line without an end is drawn band by
// band as it comes.
#pragma once

#include <string_view>

namespace cli {

class BannerExport {
 public:
  virtual ~BannerExport() = default;
  // More of the current text line, in code page 437.
  virtual void addPiece(std::string_view piece) = 0;
  // The current text line ends.
  virtual void endLine() = 0;
  virtual void finish() = 0;

  void addLine(std::string_view line) {
    addPiece(line);
    endLine();
  }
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

}  // namespace cli
