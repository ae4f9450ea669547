/*
 * Keeps a growing page of coloured cells and writes it out as ANSI art or plain UTF-8. `put` is
 * the one place where rows and cells are added, and `place` copies another sheet through it. Rows
 * may differ in length; `usedLength` trims each one for both writers and for `width`, so they
 * agree on where a row ends.
 */
#include "fontkit/cell_sheet.h"

#include <algorithm>
#include <array>

#include "console/cp437.h"

namespace fontkit {
namespace {

// The PC's colour numbers run blue, green, cyan, red; the terminal's red, green, yellow, blue.
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

// The leading 0 clears the boldness a previous colour may have left on. Yellow, 0x0e, has the
// bright bit and colour 6, which maps to 3, and so gives "0;1;33;40m".
std::string colourSequence(std::uint8_t colour) {
  std::string sequence = "\x1b[0;";
  if (colour & 0x08) sequence += "1;";
  sequence += std::to_string(30 + kAnsiColour[colour & 0x07]) + ";" +
              std::to_string(40 + kAnsiColour[(colour >> 4) & 0x07]) + "m";
  return sequence;
}

}  // namespace

void CellSheet::put(int row, int column, std::string_view cp437, std::uint8_t colour) {
  // A run that starts left of the page is dropped whole, not clipped.
  if (row < 0 || column < 0) return;
  const auto r = static_cast<std::size_t>(row);
  if (rows_.size() <= r) rows_.resize(r + 1);
  std::vector<Cell>& cells = rows_[r];
  const std::size_t end = static_cast<std::size_t>(column) + cp437.size();
  // Cells opened up before `column` become grey blanks, and a longer row is never shortened.
  if (cells.size() < end) cells.resize(end);
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    cells[static_cast<std::size_t>(column) + i] = {cp437[i], colour};
  }
}

void CellSheet::place(int row, int column, const CellSheet& other) {
  for (int r = 0; r < other.height(); ++r) {
    const std::vector<Cell>& cells = other.rows_[static_cast<std::size_t>(r)];
    for (std::size_t c = 0; c < cells.size(); ++c) {
      // One cell at a time, so only the cells that land above or left of the page are lost. Blanks
      // in `other` overwrite what is beneath them too.
      put(row + r, column + static_cast<int>(c), std::string_view(&cells[c].byte, 1),
          cells[c].colour);
    }
  }
}

// A blank on the black ground shows nothing, so it need not be written.
std::size_t CellSheet::usedLength(const std::vector<Cell>& row) const {
  std::size_t length = row.size();
  while (length > 0 && row[length - 1].byte == ' ' && (row[length - 1].colour & 0x70) == 0) {
    --length;
  }
  return length;
}

int CellSheet::width() const {
  std::size_t widest = 0;
  for (const auto& row : rows_) widest = std::max(widest, usedLength(row));
  return static_cast<int>(widest);
}

std::string CellSheet::ansi() const {
  std::string out;
  for (const auto& row : rows_) {
    // No colour equals -1, so each row with something to show starts with its own colour sequence
    // and does not rely on the row before.
    int current = -1;
    for (std::size_t c = 0; c < usedLength(row); ++c) {
      if (row[c].colour != current) {
        current = row[c].colour;
        out += colourSequence(row[c].colour);
      }
      out += row[c].byte;
    }
    out += "\r\n";
  }
  // The final reset keeps the last colour from running into whatever the terminal shows next.
  return out + "\x1b[0m";
}

std::string CellSheet::utf8() const {
  std::string out;
  for (const auto& row : rows_) {
    std::string bytes;
    // The trimming still looks at colours, so blanks on a coloured ground stay as trailing spaces
    // here.
    for (std::size_t c = 0; c < usedLength(row); ++c) bytes += row[c].byte;
    out += console::toUtf8(bytes) + "\n";
  }
  return out;
}

}  // namespace fontkit
