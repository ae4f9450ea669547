#include "charset/band_rows.h"

#include <algorithm>

#include "console/canvas_rules.h"

namespace console {
template class BasicCanvas<charset::kBandRows, charset::kBandColumns>;
}  // namespace console

namespace charset {

BandRows::BandRows() : canvas_(std::make_unique<BandCanvas>()), text_(kBandColumns, ' ') {}

void BandRows::paint(int row, std::int64_t column, std::string_view text) {
  if (row < 1 || row > kBandRows) return;
  canvas_->paint(row, column, text);
  const std::int64_t end = column + static_cast<std::int64_t>(text.size()) - 1;
  int& last = ends_[static_cast<std::size_t>(row - 1)];
  last = static_cast<int>(std::clamp<std::int64_t>(end, last, kBandColumns));
}

std::string_view BandRows::take(int row) {
  int& last = ends_[static_cast<std::size_t>(row - 1)];
  console::Cell* cells = &canvas_->mutableScreen().at(row, 1);
  const console::Cell blank = canvas_->screen().currentCell();
  std::size_t end = 0;  // past the last character that is not a blank
  for (int k = 0; k < last; ++k) {
    const char ch = static_cast<char>(cells[k].ch);
    text_[static_cast<std::size_t>(k)] = ch;
    if (ch != ' ') end = static_cast<std::size_t>(k) + 1;
    cells[k] = blank;
  }
  last = 0;
  return std::string_view(text_).substr(0, end);
}

}  // namespace charset
