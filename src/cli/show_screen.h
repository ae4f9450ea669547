// The surface --show interprets a file onto: a screen's worth of rows of the file's width,
// each row handed on as UTF-8 as it scrolls off the top, so memory stays flat for any length.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "cli/output_sink.h"
#include "console/ansi_surface.h"

namespace cli {

class ShowScreen : public console::AnsiSurface {
 public:
  // With `iceColours` (the record's flag) blinking shows as a bright background instead, as
  // the art was drawn for.
  ShowScreen(int width, bool colours, OutputSink& out, bool iceColours = false);

  int columns() const override { return width_; }
  int rows() const override { return console::kRows; }
  console::Cell& at(int row, int column) override {
    return rowAt(row)[static_cast<std::size_t>(column - 1)];
  }
  console::Cursor& cursor() override { return cursor_; }
  void scrollUp(console::Cell blank) override;

  // The rows still held, up to the last that shows anything.
  void finish();

 private:
  console::Cell* rowAt(int row) {
    const int ring = top_ + row - 1;
    return cells_.data() +
           static_cast<std::size_t>(ring >= console::kRows ? ring - console::kRows : ring) *
               static_cast<std::size_t>(width_);
  }
  void emit(const console::Cell* row);
  void emitBlankRows();

  int width_;
  bool colours_;
  bool iceColours_;
  OutputSink& out_;
  std::vector<console::Cell> cells_;  // a ring of 25 rows
  int top_ = 0;                       // the ring index of row 1
  console::Cursor cursor_;
  std::size_t blankRows_ = 0;  // blank rows handed on but not yet written
  struct Utf8Char {
    std::array<char, 4> bytes{};
    std::size_t length = 0;
  };
  std::array<Utf8Char, 256> utf8_;
  std::string line_;
};

}  // namespace cli
