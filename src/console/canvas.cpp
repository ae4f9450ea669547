#include "console/canvas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "console/console_failure.h"

namespace console {
namespace {

// The codes printCharacter acts on; every other one is a glyph.
bool isControl(std::uint8_t ch) {
  constexpr std::uint32_t kControls = 1u << 7 | 1u << 9 | 1u << 10 | 1u << 11 | 1u << 12 |
                                      1u << 13 | 1u << 28 | 1u << 29 | 1u << 30 | 1u << 31;
  return ch < 32 && (kControls >> ch & 1u) != 0;
}

// The glyphs before the first control code. Sixteen bytes are tested at a time, so a long
// line of a file is scanned at memory speed.
std::size_t glyphsBeforeControl(std::string_view text) {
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

bool onScreen(int row, int column) {
  return row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
}

std::string positionText(int row, int column) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

}  // namespace

void Canvas::setColors(int foreground, int background) {
  screen_.foreground = foreground & 31;
  screen_.background = background & 7;
}

void Canvas::placeCursor(int row, int column) {
  if (!onScreen(row, column)) {
    throw ConsoleFailure("cursor placed outside the screen at " + positionText(row, column));
  }
  screen_.cursor.row = row;
  screen_.cursor.column = column;
  screen_.cursor.pendingWrap = false;
}

void Canvas::placeCursor(int row, int column, Visibility visibility) {
  placeCursor(row, column);
  screen_.cursor.visible = visibility == Visibility::shown;
}

void Canvas::setCursorShape(int startLine, int stopLine) {
  screen_.cursor.startLine = startLine;
  screen_.cursor.stopLine = stopLine;
}

int Canvas::cursorRow() const {
  const Cursor& cursor = screen_.cursor;
  if (!cursor.pendingWrap) return cursor.row;
  return std::min(cursor.row + 1, kTextAreaBottom);
}

int Canvas::cursorColumn() const {
  return screen_.cursor.pendingWrap ? 1 : screen_.cursor.column;
}

void Canvas::printText(std::string_view text) {
  Cursor& cursor = screen_.cursor;
  const bool atColumnOne = cursor.column == 1 && !cursor.pendingWrap;
  const int columnsLeft = cursor.pendingWrap ? 0 : kColumns + 1 - cursor.column;
  if (!atColumnOne && !text.empty() &&
      (static_cast<int>(text.size()) > columnsLeft || text.size() >= kLongText)) {
    lineEnd();
  }
  printCharacters(text);
}

void Canvas::printContinued(std::string_view text) {
  printCharacters(text);
}

void Canvas::printLine(std::string_view text) {
  printText(text);
  lineEnd();
}

void Canvas::printNumber(std::int32_t number, bool endLine) {
  std::string text = number < 0 ? "-" : " ";
  const std::int64_t magnitude = number < 0 ? -static_cast<std::int64_t>(number) : number;
  text += std::to_string(magnitude);
  text += ' ';
  printText(text);
  if (endLine) lineEnd();
}

void Canvas::lineEnd() {
  Cursor& cursor = screen_.cursor;
  cursor.pendingWrap = false;
  cursor.column = 1;
  if (cursor.row < kTextAreaBottom) {
    ++cursor.row;
    return;
  }
  // Rows 1-24 scroll; row 25 counts as row 24 here and never moves.
  auto& cells = screen_.cells;
  std::copy(cells.begin() + kColumns, cells.begin() + kTextAreaBottom * kColumns, cells.begin());
  std::fill(cells.begin() + (kTextAreaBottom - 1) * kColumns,
            cells.begin() + kTextAreaBottom * kColumns, screen_.currentCell());
  cursor.row = kTextAreaBottom;
}

void Canvas::printCharacter(std::uint8_t ch) {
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

void Canvas::printCharacters(std::string_view text) {
  while (!text.empty()) {
    const std::size_t glyphs = glyphsBeforeControl(text);
    putGlyphs(text.substr(0, glyphs));
    if (glyphs == text.size()) return;
    printCharacter(static_cast<std::uint8_t>(text[glyphs]));
    text.remove_prefix(glyphs + 1);
  }
}

// As putGlyph for each in turn, row by row, but rows that later ones push off the text area
// are never drawn: a text of any length costs no more than two screens of it.
void Canvas::putGlyphs(std::string_view glyphs) {
  Cursor& cursor = screen_.cursor;
  Cell cell = screen_.currentCell();
  while (!glyphs.empty()) {
    if (cursor.pendingWrap) {
      // With more than a text area of rows still to come, every row on it at the end is one
      // of the last ones, each started by a line end that scrolls: the first ones go unseen.
      const std::size_t rows = (glyphs.size() + kColumns - 1) / kColumns;
      if (rows > kTextAreaBottom) glyphs.remove_prefix((rows - kTextAreaBottom) * kColumns);
      lineEnd();
    }
    const std::size_t room = static_cast<std::size_t>(kColumns + 1 - cursor.column);
    const std::size_t count = std::min(room, glyphs.size());
    Cell* at = &screen_.at(cursor.row, cursor.column);
    for (std::size_t i = 0; i < count; ++i) {
      cell.ch = static_cast<std::uint8_t>(glyphs[i]);
      at[i] = cell;
    }
    glyphs.remove_prefix(count);
    if (count == room) {
      cursor.column = kColumns;
      cursor.pendingWrap = true;
    } else {
      cursor.column += static_cast<int>(count);
    }
  }
}

void Canvas::putGlyph(std::uint8_t ch) {
  Cursor& cursor = screen_.cursor;
  if (cursor.pendingWrap) lineEnd();
  screen_.at(cursor.row, cursor.column) = screen_.currentCell(ch);
  if (cursor.column == kColumns) {
    cursor.pendingWrap = true;
  } else {
    ++cursor.column;
  }
}

void Canvas::moveWithinTextArea(int rowStep, int columnStep) {
  Cursor& cursor = screen_.cursor;
  int row = std::min(cursor.row, kTextAreaBottom);
  int column = cursor.pendingWrap ? kColumns : cursor.column;
  if (columnStep > 0) {
    if (column < kColumns) {
      ++column;
    } else if (row < kTextAreaBottom) {
      column = 1;
      ++row;
    }
  } else if (columnStep < 0) {
    if (column > 1) {
      --column;
    } else if (row > 1) {
      column = kColumns;
      --row;
    }
  }
  row = std::clamp(row + rowStep, 1, kTextAreaBottom);
  cursor.row = row;
  cursor.column = column;
  cursor.pendingWrap = false;
}

void Canvas::clearScreen() {
  screen_.cells.fill(screen_.currentCell());
  screen_.cursor.row = 1;
  screen_.cursor.column = 1;
  screen_.cursor.pendingWrap = false;
}

void Canvas::clearTextArea() {
  std::fill(screen_.cells.begin(), screen_.cells.begin() + kTextAreaBottom * kColumns,
            screen_.currentCell());
  screen_.cursor.row = 1;
  screen_.cursor.column = 1;
  screen_.cursor.pendingWrap = false;
}

int Canvas::readScreenChar(int row, int column) const {
  if (!onScreen(row, column)) {
    throw ConsoleFailure("screen read outside the screen at " + positionText(row, column));
  }
  return screen_.at(row, column).ch;
}

void Canvas::saveScreen() {
  screen_.saved = screen_.cells;
}

void Canvas::restoreScreen() {
  screen_.cells = screen_.saved;
  restored();
}

}  // namespace console
