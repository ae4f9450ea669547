// What the ANSI interpreter writes into: a grid of cells of any width with a cursor. The
// console's 80x25 screen is one; the command line's --show keeps a screen's worth of rows of
// a file's own width and hands on each row that scrolls off the top.
#pragma once

#include "console/screen_model.h"

namespace console {

class AnsiSurface {
 public:
  virtual ~AnsiSurface() = default;
  virtual int columns() const = 0;
  virtual int rows() const = 0;
  // The cells of a row lie one after another: at(row, 1) to at(row, columns()).
  virtual Cell& at(int row, int column) = 0;
  virtual Cursor& cursor() = 0;
  // Every row up one, the top row gone and the bottom one filled with `blank`.
  virtual void scrollUp(Cell blank) = 0;
};

}  // namespace console
