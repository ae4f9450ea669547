// The rows of one band of big letters on a canvas: each glyph row painted over what lies
// there, and each row read back without its trailing blanks. The command line draws its bands
// on them and measures a band's drawn width on them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "charset/field_reader.h"
#include "console/canvas.h"
#include "state/character_set.h"

namespace charset {

// A band's glyphs reach no further down than its tallest glyph. The command line's widest
// band is 1000 columns, and a glyph placed alone past them draws rows of a datafile field.
inline constexpr int kBandRows = state::kMaxGlyphRows;
inline constexpr int kBandColumns = 1000 + static_cast<int>(kMaxFieldLength);
using BandCanvas = console::BasicCanvas<kBandRows, kBandColumns>;

class BandRows {
 public:
  BandRows();

  // A glyph row, blanks included, over what lies there on `row` (1 to kBandRows); what falls
  // left of column 1 or right of the last column is lost.
  void paint(int row, std::int64_t column, std::string_view text);

  // The row as painted, trailing blanks removed; the row is blank again. The text lasts until
  // the next call.
  std::string_view take(int row);

 private:
  std::unique_ptr<BandCanvas> canvas_;
  std::array<int, kBandRows> ends_{};  // the last column painted on each row
  std::string text_;                   // the row taken last, in a row's room
};

}  // namespace charset
