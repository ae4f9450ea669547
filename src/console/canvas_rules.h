// The print, scroll and fit rules of a canvas of any size; included where a size is made.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "console/canvas.h"
#include "console/console_failure.h"

namespace console {
namespace canvas_rules {

// The codes printCharacter acts on; every other one is a glyph.
inline bool isControl(std::uint8_t ch) {
  constexpr std::uint32_t kControls = 1u << 7 | 1u << 9 | 1u << 10 | 1u << 11 | 1u << 12 |
                                      1u << 13 | 1u << 28 | 1u << 29 | 1u << 30 | 1u << 31;
  return ch < 32 && (kControls >> ch & 1u) != 0;
}

// The glyphs before the first control code. Sixteen bytes are tested at a time, so a long
// line of a file is scanned at memory speed.
inline std::size_t glyphsBeforeControl(std::string_view text) {
  using Bytes = std::uint8_t __attribute__((vector_size(16)));
  std::size_t at = 0;
  for (; at + sizeof(Bytes) <= text.size(); at += sizeof(Bytes)) {
    Bytes bytes;
    std::memcpy(&bytes, text.data() + at, sizeof bytes);
    // 7, 9-13 and 28-31; the subtractions wrap below zero to large values.
    const auto found = (bytes == 7) | (bytes - 9 <= 4) | (bytes - 28 <= 3);
    std::uint64_t halves[2];
    std::memcpy(halves, &found, sizeof halves);
    if ((halves[0] | halves[1]) != 0) break;
  }
  while (at < text.size() && !isControl(static_cast<std::uint8_t>(text[at]))) ++at;
  return at;
}

inline std::string positionText(int row, int column) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

}  // namespace canvas_rules

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::setColors(int foreground, int background) {
  screen_.foreground = foreground & 31;
  screen_.background = background & 7;
}

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::placeCursor(int row, int column) {
  if (!(row >= 1 && row <= Rows && column >= 1 && column <= Columns)) {
    throw ConsoleFailure("cursor placed outside the screen at " +
                         canvas_rules::positionText(row, column));
  }
  screen_.cursor.row = row;
  screen_.cursor.column = column;
  screen_.cursor.pendingWrap = false;
}

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::placeCursor(int row, int column, Visibility visibility) {
  placeCursor(row, column);
  screen_.cursor.visible = visibility == Visibility::shown;
}

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::setCursorShape(int startLine, int stopLine) {
  screen_.cursor.startLine = startLine;
  screen_.cursor.stopLine = stopLine;
}

template <int Rows, int Columns>
int BasicCanvas<Rows, Columns>::cursorRow() const {
  const Cursor& cursor = screen_.cursor;
  if (!cursor.pendingWrap) return cursor.row;
  return std::min(cursor.row + 1, kBottom);
}

template <int Rows, int Columns>
int BasicCanvas<Rows, Columns>::cursorColumn() const {
  return screen_.cursor.pendingWrap ? 1 : screen_.cursor.column;
}

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::printText(std::string_view text) {
  Cursor& cursor = screen_.cursor;
  const bool atColumnOne = cursor.column == 1 && !cursor.pendingWrap;
  const int columnsLeft = cursor.pendingWrap ? 0 : Columns + 1 - cursor.column;
  if (!atColumnOne && !text.empty() &&
      (static_cast<int>(text.size()) > columnsLeft || text.size() >= kLongText)) {
    lineEnd();
  }
  printCharacters(text);
}

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::printContinued(std::string_view text) {
  printCharacters(text);
}

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::printLine(std::string_view text) {
  printText(text);
  lineEnd();
}

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::printNumber(std::int32_t number, bool endLine) {
  std::string text = number < 0 ? "-" : " ";
  const std::int64_t magnitude = number < 0 ? -static_cast<std::int64_t>(number) : number;
  text += std::to_string(magnitude);
  text += ' ';
  printText(text);
  if (endLine) lineEnd();
}

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::lineEnd() {
  Cursor& cursor = screen_.cursor;
  cursor.pendingWrap = false;
  cursor.column = 1;
  if (cursor.row < kBottom) {
    ++cursor.row;
    return;
  }
  // Rows 1-24 scroll; row 25 counts as row 24 here and never moves.
  auto& cells = screen_.cells;
  std::copy(cells.begin() + Columns, cells.begin() + kBottom * Columns, cells.begin());
  std::fill(cells.begin() + (kBottom - 1) * Columns, cells.begin() + kBottom * Columns,
            screen_.currentCell());
  cursor.row = kBottom;
}

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::printCharacter(std::uint8_t ch) {
  switch (ch) {
    case 7:
      bell();
      return;
    case 9: {
      // At least one blank, then on to the next column of the form 8k + 1.
      do {
        putGlyph(' ');
      } while (!screen_.cursor.pendingWrap && (screen_.cursor.column - 1) % 8 != 0);
      return;
    }
    case 10:
    case 13:
      lineEnd();
      return;
    case 11:
      placeCursor(1, 1);
      return;
    case 12:
      clearScreen();
      return;
    case 28:
      moveWithinTextArea(0, 1);
      return;
    case 29:
      moveWithinTextArea(0, -1);
      return;
    case 30:
      moveWithinTextArea(-1, 0);
      return;
    case 31:
      moveWithinTextArea(1, 0);
      return;
    default:
      putGlyph(ch);
  }
}

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::printCharacters(std::string_view text) {
  while (!text.empty()) {
    const std::size_t glyphs = canvas_rules::glyphsBeforeControl(text);
    putGlyphs(text.substr(0, glyphs));
    if (glyphs == text.size()) return;
    printCharacter(static_cast<std::uint8_t>(text[glyphs]));
    text.remove_prefix(glyphs + 1);
  }
}

// As putGlyph for each in turn, row by row, but rows that later ones push off the text area
// are never drawn: a text of any length costs no more than two screens of it.
template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::putGlyphs(std::string_view glyphs) {
  Cursor& cursor = screen_.cursor;
  Cell cell = screen_.currentCell();
  while (!glyphs.empty()) {
    if (cursor.pendingWrap) {
      // With more than a text area of rows still to come, every row on it at the end is one
      // of the last ones, each started by a line end that scrolls: the first ones go unseen.
      const std::size_t rows = (glyphs.size() + Columns - 1) / Columns;
      if (rows > kBottom) glyphs.remove_prefix((rows - kBottom) * Columns);
      lineEnd();
    }
    const std::size_t room = static_cast<std::size_t>(Columns + 1 - cursor.column);
    const std::size_t count = std::min(room, glyphs.size());
    Cell* at = &screen_.at(cursor.row, cursor.column);
    for (std::size_t i = 0; i < count; ++i) {
      cell.ch = static_cast<std::uint8_t>(glyphs[i]);
      at[i] = cell;
    }
    glyphs.remove_prefix(count);
    if (count == room) {
      cursor.column = Columns;
      cursor.pendingWrap = true;
    } else {
      cursor.column += static_cast<int>(count);
    }
  }
}

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::putGlyph(std::uint8_t ch) {
  Cursor& cursor = screen_.cursor;
  if (cursor.pendingWrap) lineEnd();
  screen_.at(cursor.row, cursor.column) = screen_.currentCell(ch);
  if (cursor.column == Columns) {
    cursor.pendingWrap = true;
  } else {
    ++cursor.column;
  }
}

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::moveWithinTextArea(int rowStep, int columnStep) {
  Cursor& cursor = screen_.cursor;
  int row = std::min(cursor.row, kBottom);
  int column = cursor.pendingWrap ? Columns : cursor.column;
  if (columnStep > 0) {
    if (column < Columns) {
      ++column;
    } else if (row < kBottom) {
      column = 1;
      ++row;
    }
  } else if (columnStep < 0) {
    if (column > 1) {
      --column;
    } else if (row > 1) {
      column = Columns;
      --row;
    }
  }
  row = std::clamp(row + rowStep, 1, kBottom);
  cursor.row = row;
  cursor.column = column;
  cursor.pendingWrap = false;
}

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::clearScreen() {
  screen_.cells.fill(screen_.currentCell());
  screen_.cursor.row = 1;
  screen_.cursor.column = 1;
  screen_.cursor.pendingWrap = false;
}

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::clearTextArea() {
  std::fill(screen_.cells.begin(), screen_.cells.begin() + kBottom * Columns,
            screen_.currentCell());
  screen_.cursor.row = 1;
  screen_.cursor.column = 1;
  screen_.cursor.pendingWrap = false;
}

template <int Rows, int Columns>
int BasicCanvas<Rows, Columns>::readScreenChar(int row, int column) const {
  if (!(row >= 1 && row <= Rows && column >= 1 && column <= Columns)) {
    throw ConsoleFailure("screen read outside the screen at " +
                         canvas_rules::positionText(row, column));
  }
  return screen_.at(row, column).ch;
}

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::saveScreen() {
  screen_.saved = screen_.cells;
}

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::restoreScreen() {
  screen_.cells = screen_.saved;
  restored();
}

template <int Rows, int Columns>
void BasicCanvas<Rows, Columns>::paint(int row, std::int64_t column, std::string_view text) {
  if (row < 1 || row > Rows) return;
  if (column < 1) {
    const auto lost = static_cast<std::size_t>(1 - column);
    if (lost >= text.size()) return;
    text.remove_prefix(lost);
    column = 1;
  }
  if (column > Columns) return;
  const std::size_t count = std::min(text.size(), static_cast<std::size_t>(Columns + 1 - column));
  Cell cell = screen_.currentCell();
  Cell* at = &screen_.at(row, static_cast<int>(column));
  for (std::size_t i = 0; i < count; ++i) {
    cell.ch = static_cast<std::uint8_t>(text[i]);
    at[i] = cell;
  }
}

}  // namespace console
