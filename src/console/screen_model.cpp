#include "console/screen_model.h"

#include "console/cp437.h"

namespace console {

Cell ScreenModel::currentCell(std::uint8_t ch) const {
  return Cell{ch, static_cast<std::uint8_t>(foreground & 15),
              static_cast<std::uint8_t>(background & 7), foreground >= 16};
}

std::string ScreenModel::rowBytes(int row) const {
  std::string out;
  for (int column = 1; column <= kColumns; ++column) out += static_cast<char>(at(row, column).ch);
  return out;
}

std::string ScreenModel::rowText(int row) const {
  return toUtf8(rowBytes(row));
}

std::string ScreenModel::text() const {
  std::string out;
  for (int row = 1; row <= kRows; ++row) out += rowText(row) + "\n";
  return out;
}

std::string ScreenModel::rowForegrounds(int row) const {
  std::string out;
  for (int column = 1; column <= kColumns; ++column)
    out += "0123456789abcdef"[at(row, column).foreground];
  return out;
}

std::string ScreenModel::rowBackgrounds(int row) const {
  std::string out;
  for (int column = 1; column <= kColumns; ++column) out += "01234567"[at(row, column).background];
  return out;
}

}  // namespace console
