#include "console/screen_model.h"

#include "console/cp437.h"

namespace console {

template <int Rows, int Columns>
std::string BasicScreenModel<Rows, Columns>::rowBytes(int row) const {
  std::string out;
  for (int column = 1; column <= Columns; ++column) out += static_cast<char>(at(row, column).ch);
  return out;
}

template <int Rows, int Columns>
std::string BasicScreenModel<Rows, Columns>::rowText(int row) const {
  return toUtf8(rowBytes(row));
}

template <int Rows, int Columns>
std::string BasicScreenModel<Rows, Columns>::text() const {
  std::string out;
  for (int row = 1; row <= Rows; ++row) out += rowText(row) + "\n";
  return out;
}

template <int Rows, int Columns>
std::string BasicScreenModel<Rows, Columns>::rowForegrounds(int row) const {
  std::string out;
  for (int column = 1; column <= Columns; ++column)
    out += "0123456789abcdef"[at(row, column).foreground];
  return out;
}

template <int Rows, int Columns>
std::string BasicScreenModel<Rows, Columns>::rowBackgrounds(int row) const {
  std::string out;
  for (int column = 1; column <= Columns; ++column) out += "01234567"[at(row, column).background];
  return out;
}

template struct BasicScreenModel<kRows, kColumns>;

}  // namespace console
