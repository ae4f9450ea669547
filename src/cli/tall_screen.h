// The command line's screen: rows from 1 down with no bottom, on a canvas of band rows that
// rolls on, each row kept only until no later band can reach it, so that memory stays flat
// however many lines come.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "charset/field_reader.h"
#include "cli/cli_options.h"
#include "console/canvas.h"
#include "state/character_set.h"

namespace cli {

// A band's glyphs reach no further down than its tallest glyph; the widest line is the most
// columns a band may take and a glyph row, a datafile field, of the glyph placed alone past
// them.
inline constexpr int kTallScreenRows = state::kMaxGlyphRows;
inline constexpr int kTallScreenColumns = kMaxWidth + static_cast<int>(charset::kMaxFieldLength);
using BandCanvas = console::BasicCanvas<kTallScreenRows, kTallScreenColumns>;

class TallScreen {
 public:
  TallScreen();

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
      const std::string_view text = takeFirstRow();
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
  int canvasRow(std::int64_t row) const {
    return static_cast<int>((row - 1) % kTallScreenRows) + 1;
  }
  // The first row kept, trailing blanks removed, and the canvas row blank again for the row
  // that rolls onto it.
  std::string_view takeFirstRow();

  std::unique_ptr<BandCanvas> canvas_;
  std::array<int, kTallScreenRows> ends_{};  // the last column painted on each canvas row
  std::int64_t top_ = 1;                     // the first row kept
  std::int64_t held_ = 0;                    // rows kept from top_ on, painted or not
  std::string text_;                         // the row handed on last
  std::string blanks_;
  std::int64_t pendingBlanks_ = 0;  // a canvas row of blanks, to clear one with
};

}  // namespace cli
