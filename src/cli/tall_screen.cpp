#include "cli/tall_screen.h"

#include "charset/line_rules.h"

namespace cli {

void TallScreen::put(std::int64_t row, std::int64_t column, std::string_view text) {
  if (row < top_) return;
  const auto index = static_cast<std::size_t>(row - top_);
  while (rows_.size() <= index) {
    if (spare_.empty()) {
      rows_.emplace_back();
    } else {
      rows_.push_back(std::move(spare_.back()));
      spare_.pop_back();
    }
  }
  charset::paintRow(rows_[index], column, text);
}

void TallScreen::dropFirstRow() {
  std::string first = std::move(rows_.front());
  rows_.erase(rows_.begin());
  first.clear();
  spare_.push_back(std::move(first));
}

}  // namespace cli
