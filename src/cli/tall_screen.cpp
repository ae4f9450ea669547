#include "cli/tall_screen.h"

#include <algorithm>

#include "console/canvas_rules.h"

namespace console {
template class BasicCanvas<cli::kTallScreenRows, cli::kTallScreenColumns>;
}  // namespace console

namespace cli {

TallScreen::TallScreen()
    : canvas_(std::make_unique<BandCanvas>()), blanks_(kTallScreenColumns, ' ') {
  text_.reserve(kTallScreenColumns);
}

void TallScreen::put(std::int64_t row, std::int64_t column, std::string_view text) {
  // A band draws from the first row kept down its glyphs' rows, never further.
  if (row < top_ || row - top_ >= kTallScreenRows) return;
  held_ = std::max(held_, row - top_ + 1);
  const int at = canvasRow(row);
  canvas_->paint(at, column, text);
  const std::int64_t end = column + static_cast<std::int64_t>(text.size()) - 1;
  int& last = ends_[static_cast<std::size_t>(at - 1)];
  last = static_cast<int>(std::clamp<std::int64_t>(end, last, kTallScreenColumns));
}

std::string_view TallScreen::takeFirstRow() {
  const int at = canvasRow(top_);
  int& last = ends_[static_cast<std::size_t>(at - 1)];
  const console::Cell* cells = &canvas_->screen().at(at, 1);
  text_.clear();
  for (int k = 0; k < last; ++k) text_.push_back(static_cast<char>(cells[k].ch));
  canvas_->paint(at, 1, std::string_view(blanks_).substr(0, static_cast<std::size_t>(last)));
  last = 0;
  --held_;
  const std::size_t end = text_.find_last_not_of(' ');
  return std::string_view(text_).substr(0, end == std::string::npos ? 0 : end + 1);
}

}  // namespace cli
