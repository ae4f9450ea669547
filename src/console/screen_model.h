// The 80x25 cell model: the program's own screen, which every read-back reads.
// It is a plain value so tests can copy, compare and print it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace console {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kTextAreaBottom = 24;  // rows 1-24 scroll; row 25 never does

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t foreground = 7;  // 0-15
  std::uint8_t background = 0;  // 0-7
  bool blink = false;
  bool operator==(const Cell&) const = default;
};

struct Cursor {
  int row = 1;
  int column = 1;
  bool pendingWrap = false;  // a character went into column 80; the next one wraps first
  bool visible = false;
  int startLine = 6;
  int stopLine = 7;
  bool operator==(const Cursor&) const = default;
};

using Cells = std::array<Cell, kRows * kColumns>;

// Cells of any size, for the command line's canvas; the program's screen is ScreenModel.
template <int Rows, int Columns>
struct BasicScreenModel {
  static constexpr int kRowCount = Rows;
  static constexpr int kColumnCount = Columns;
  using CellArray = std::array<Cell, static_cast<std::size_t>(Rows) * Columns>;

  CellArray cells{};
  CellArray saved{};
  int foreground = 7;  // 0-31, 16-31 blinking
  int background = 0;  // 0-7
  Cursor cursor{};

  Cell& at(int row, int column) { return cells[(row - 1) * Columns + (column - 1)]; }
  const Cell& at(int row, int column) const { return cells[(row - 1) * Columns + (column - 1)]; }

  // A blank (or character) in the current colours.
  Cell currentCell(std::uint8_t ch = ' ') const {
    return Cell{ch, static_cast<std::uint8_t>(foreground & 15),
                static_cast<std::uint8_t>(background & 7), foreground >= 16};
  }

  // One row's characters as CP437 bytes, and as UTF-8 text (for tests and goldens).
  std::string rowBytes(int row) const;
  std::string rowText(int row) const;
  // All rows as UTF-8, each ended by a newline.
  std::string text() const;
  // One letter per cell of a row: the foreground as a hex digit 0-f, for colour goldens.
  std::string rowForegrounds(int row) const;
  std::string rowBackgrounds(int row) const;
};

using ScreenModel = BasicScreenModel<kRows, kColumns>;
extern template struct BasicScreenModel<kRows, kColumns>;

}  // namespace console
