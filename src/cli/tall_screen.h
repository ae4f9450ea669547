// The command line's screen: rows from 1 down with no bottom, on the rows of a band that roll
// on, each row kept only until no later band can reach it, so that memory stays flat however
// many lines come.
#pragma once

#include <cstdint>
#include <string_view>

#include "charset/band_rows.h"
#include "cli/cli_options.h"

namespace cli {

static_assert(kMaxWidth + static_cast<int>(charset::kMaxFieldLength) <= charset::kBandColumns,
              "a band's rows hold the widest line");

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
      if (held_ == 0) {
        pendingBlanks_ += row - top_;
        top_ = row;
        break;
      }
      const std::string_view text = rows_.take(bandRow(top_));
      --held_;
      if (text.empty()) {
        ++pendingBlanks_;
      } else {
        for (; pendingBlanks_ > 0; --pendingBlanks_) emit(std::string_view());
        emit(text);
      }
    }
  }

  // Hands on every row kept; blank rows at the end are dropped.
  template <typename Emit>
  void finish(Emit&& emit) {
    release(top_ + held_, emit);
    pendingBlanks_ = 0;
  }

 private:
  static int bandRow(std::int64_t row) {
    return static_cast<int>((row - 1) % charset::kBandRows) + 1;
  }

  charset::BandRows rows_;
  std::int64_t top_ = 1;   // the first row kept
  std::int64_t held_ = 0;  // rows kept from top_ on, painted or not
  std::int64_t pendingBlanks_ = 0;
};

}  // namespace cli
