// The command line's screen: rows from 1 down with no bottom, kept only until no later band
// can reach them, so that memory stays flat however many lines come.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

class TallScreen {
 public:
  // A glyph row, blanks included, over what lies there; rows already handed on are gone.
  void put(std::int64_t row, std::int64_t column, std::string_view text);

  // Hands on every row above `row`, top down, trailing blanks removed, through emit(row).
  // Blank rows wait until a row with something on it follows, so that no blank row ends the
  // output.
  template <typename Emit>
  void release(std::int64_t row, Emit&& emit) {
    for (; top_ < row; ++top_) {
      if (rows_.empty()) {
        if (row > top_) pendingBlanks_ += row - top_;
        top_ = row;
        break;
      }
      std::string& first = rows_.front();
      const std::size_t end = first.find_last_not_of(' ');
      if (end == std::string::npos) {
        ++pendingBlanks_;
      } else {
        for (; pendingBlanks_ > 0; --pendingBlanks_) emit(std::string_view());
        emit(std::string_view(first).substr(0, end + 1));
      }
      dropFirstRow();
    }
  }

  // Hands on every row kept; blank rows at the end are dropped.
  template <typename Emit>
  void finish(Emit&& emit) {
    release(top_ + static_cast<std::int64_t>(rows_.size()), emit);
    pendingBlanks_ = 0;
  }

 private:
  void dropFirstRow();

  std::int64_t top_ = 1;            // the row of rows_.front()
  std::vector<std::string> rows_;   // a handful: one band and the gap below it
  std::vector<std::string> spare_;  // emptied rows, kept for their memory
  std::int64_t pendingBlanks_ = 0;
};

}  // namespace cli
