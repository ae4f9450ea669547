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
  ShowScreen(int width, bool colours, OutputSink& out);

  int columns() const override { return width_; }
  int rows() const override { return console::kRows; }
  console::Cell& at(int row, int column) override;
  console::Cursor& cursor() override { return cursor_; }
  void scrollUp(console::Cell blank) override;

  // The rows still held, up to the last that shows anything.
  void finish();

 private:
  std::vector<console::Cell>& rowAt(int row);
  void emit(const std::vector<console::Cell>& row);
  void emitBlankRows();

  int width_;
  bool colours_;
  OutputSink& out_;
  std::vector<std::vector<console::Cell>> rows_;  // a ring of 25 rows
  int top_ = 0;                                   // the ring index of row 1
  console::Cursor cursor_;
  std::size_t blankRows_ = 0;  // blank rows handed on but not yet written
  std::array<std::string, 256> utf8_;
};

}  // namespace cli
