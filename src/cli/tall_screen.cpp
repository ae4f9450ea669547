#include "cli/tall_screen.h"

#include <algorithm>

namespace cli {

void TallScreen::put(std::int64_t row, std::int64_t column, std::string_view text) {
  // A band draws from the first row kept down its glyphs' rows, never further.
  if (row < top_ || row - top_ >= charset::kBandRows) return;
  held_ = std::max(held_, row - top_ + 1);
  rows_.paint(bandRow(row), column, text);
}

}  // namespace cli
