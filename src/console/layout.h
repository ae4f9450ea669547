// Helpers for laying texts out on the 80-column screen.
#pragma once

#include <string>

namespace console {

// (total - length) / 2 rounded to the nearest integer, a half going to the even neighbour.
inline int evenRoundedHalf(int difference) {
  const int half = difference / 2;
  if (difference % 2 == 0) return half;
  // difference is odd: x.5 goes to the even one of half and half + 1 (or half - 1 below 0)
  const int up = difference > 0 ? half + 1 : half;
  const int down = difference > 0 ? half : half - 1;
  return up % 2 == 0 ? up : down;
}

// The column that centres a text of this length on the 80 columns.
inline int centredColumn(int length) {
  return evenRoundedHalf(80 - length);
}

inline std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count > 0 ? count : 0), ' ');
}

}  // namespace console
