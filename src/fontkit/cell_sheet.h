// A page of code-page-437 cells of any size, each with its colour: the pictures of the sets that
// are looked at outside the program. Written as ANSI art, a renderer turns it into an image.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fontkit {

// PC text colours: foreground in the low four bits, background in the next three.
inline constexpr std::uint8_t kGrey = 0x07, kYellow = 0x0e, kCyan = 0x0b, kDarkGrey = 0x08;

class CellSheet {
 public:
  // The bytes from (row, column), both counted from 0; the page grows to hold them.
  void put(int row, int column, std::string_view cp437, std::uint8_t colour = kGrey);
  // Another sheet, copied in with its top-left corner at (row, column).
  void place(int row, int column, const CellSheet& other);

  int height() const { return static_cast<int>(rows_.size()); }
  int width() const;  // of the longest row, blanks at the end not counted

  // One line per row, CR LF after each, a colour sequence wherever the colour changes; blanks
  // at the end of a row are left out, so a renderer as wide as the page plus one never wraps.
  std::string ansi() const;
  // The characters alone, as UTF-8 lines.
  std::string utf8() const;

 private:
  struct Cell {
    char byte = ' ';
    std::uint8_t colour = kGrey;
  };
  std::size_t usedLength(const std::vector<Cell>& row) const;

  std::vector<std::vector<Cell>> rows_;
};

}  // namespace fontkit
