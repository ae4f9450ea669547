// The frame writer on terminals larger than the screen, and on those that wrap at once: what
// a terminal shows after its bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/display_attributes.h"
#include "console/frame_writer.h"
#include "frame_writer_test_support.h"

namespace console {
namespace {

using namespace frame_writer_testing;

// A terminal of any size that does what the frame writer's bytes say, as far as placing
// characters and backgrounds goes: cursor moves, CR, LF (scrolling at the bottom), ED 2, EL 1
// (in the current background with bce), REP, SGR backgrounds, and autowrap, either waiting at
// the last column (xenl) or wrapping at once.
class TinyTerminal {
 public:
  TinyTerminal(int rows, int columns, bool waitsToWrap, bool bce)
      : rows_(rows),
        columns_(columns),
        waitsToWrap_(waitsToWrap),
        bce_(bce),
        grid_(static_cast<std::size_t>(rows * columns), U' '),
        backgrounds_(grid_.size(), -1) {}

  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1B) {
        i = control(bytes, i);
      } else if (byte == '\r') {
        column_ = 0;
        pending_ = false;
        ++i;
      } else if (byte == '\n') {
        lineFeed();
        ++i;
      } else {
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t glyph = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length; ++k) glyph = (glyph << 6) | (bytes[i + k] & 0x3F);
        print(glyph);
        i += static_cast<std::size_t>(length);
      }
    }
  }
  char32_t at(int row, int column) const { return grid_[row * columns_ + column]; }
  // An SGR background (40-47), or -1 for the terminal's own.
  int backgroundAt(int row, int column) const { return backgrounds_[row * columns_ + column]; }
  bool scrolled() const { return scrolled_; }

 private:
  std::size_t control(const std::string& bytes, std::size_t i) {
    std::size_t j = i + 2;  // after ESC [
    const bool question = j < bytes.size() && bytes[j] == '?';
    if (question) ++j;
    std::vector<int> parameters(1, 0);
    while (j < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[j])) != 0 ||
                                bytes[j] == ';' || bytes[j] == ' ')) {
      if (bytes[j] == ';') parameters.push_back(0);
      if (std::isdigit(static_cast<unsigned char>(bytes[j])) != 0)
        parameters.back() = parameters.back() * 10 + (bytes[j] - '0');
      ++j;
    }
    const char final = bytes[j];
    const int n = std::max(parameters[0], 1);
    if (!question) {
      switch (final) {
        case 'H':
          row_ = std::clamp(n - 1, 0, rows_ - 1);
          column_ = std::clamp((parameters.size() > 1 ? std::max(parameters[1], 1) : 1) - 1, 0,
                               columns_ - 1);
          break;
        case 'A':
          row_ = std::max(row_ - n, 0);
          break;
        case 'B':
          row_ = std::min(row_ + n, rows_ - 1);
          break;
        case 'C':
          column_ = std::min(column_ + n, columns_ - 1);
          break;
        case 'D':
          column_ = std::max(column_ - n, 0);
          break;
        case 'J':
          EXPECT_EQ(parameters[0], 2);
          std::fill(grid_.begin(), grid_.end(), U' ');
          std::fill(backgrounds_.begin(), backgrounds_.end(), erased());
          break;
        case 'K':
          EXPECT_EQ(parameters[0], 1);
          std::fill_n(grid_.begin() + row_ * columns_, column_ + 1, U' ');
          std::fill_n(backgrounds_.begin() + row_ * columns_, column_ + 1, erased());
          break;
        case 'm':
          for (const int code : parameters) {
            if (code == 0 || code == 49) background_ = -1;
            if (code >= 40 && code <= 47) background_ = code;
          }
          break;
        case 'b':
          for (int k = 0; k < n; ++k) print(last_);
          return j + 1;
        default:
          break;  // SGR and the like place nothing
      }
    }
    pending_ = false;
    return j + 1;
  }
  void lineFeed() {
    pending_ = false;
    if (row_ < rows_ - 1) {
      ++row_;
      return;
    }
    scrolled_ = true;
    std::rotate(grid_.begin(), grid_.begin() + columns_, grid_.end());
    std::fill(grid_.end() - columns_, grid_.end(), U' ');
    std::rotate(backgrounds_.begin(), backgrounds_.begin() + columns_, backgrounds_.end());
    std::fill(backgrounds_.end() - columns_, backgrounds_.end(), erased());
  }
  void print(char32_t glyph) {
    if (pending_) {
      column_ = 0;
      lineFeed();
    }
    grid_[row_ * columns_ + column_] = glyph;
    backgrounds_[row_ * columns_ + column_] = background_;
    last_ = glyph;
    if (column_ < columns_ - 1) {
      ++column_;
    } else if (waitsToWrap_) {
      pending_ = true;
    } else {
      column_ = 0;
      lineFeed();
    }
  }

  int erased() const { return bce_ ? background_ : -1; }

  int rows_, columns_;
  bool waitsToWrap_;
  bool bce_;
  std::vector<char32_t> grid_;
  std::vector<int> backgrounds_;
  int background_ = -1;
  int row_ = 0, column_ = 0;
  bool pending_ = false;
  bool scrolled_ = false;
  char32_t last_ = U' ';
};

// The terminals and sizes the frames are shown on.
struct ShownOn {
  const char* name;
  TerminalFeatures features;
};

TerminalFeatures wrapsAtOnce() {
  TerminalFeatures features = kScreen;
  features.autoWrap = false;
  return features;
}

const ShownOn kTerminals[] = {
    {"xterm", kXterm},
    {"tmux", kTmuxAsXterm},
    {"screen", kScreen},
    {"vt100", kVt100},
    {"am without xenl", wrapsAtOnce()},
};
const std::pair<int, int> kSizes[] = {{25, 80}, {25, 81}, {40, 120}, {60, 200}, {26, 80}};

// The same pseudo-random numbers on every run.
class Numbers {
 public:
  int below(int limit) {
    seed_ = seed_ * 1103515245u + 12345u;
    return static_cast<int>((seed_ >> 16) % static_cast<std::uint32_t>(limit));
  }

 private:
  std::uint32_t seed_ = 12345;
};

// Frame `frame` of the series: a line across a row, cells scattered (every third in column 80)
// and a letter in the bottom-right corner; every tenth frame starts from new blanks.
void drawFrame(Cells& cells, int frame, Numbers& random) {
  if (frame % 10 == 0) cells = filled(random.below(16), random.below(8));
  const int row = 1 + random.below(kRows);
  put(cells, row, 1, std::string(80, frame % 2 == 0 ? '\xC4' : '='), random.below(16),
      random.below(8));
  for (int k = 0; k < 30; ++k) {
    const int r = 1 + random.below(kRows);
    const int c = k % 3 == 0 ? kColumns : 1 + random.below(kColumns);
    put(cells, r, c, std::string(1, static_cast<char>('!' + random.below(90))), random.below(16),
        random.below(8));
  }
  put(cells, kRows, kColumns, std::string(1, static_cast<char>('a' + frame % 26)));
}

// Every cell of the terminal: the screen's glyph and background in the 80x25 corner, blank and
// uncoloured outside it. The bottom-right cell of a terminal of exactly 80x25 that wraps at
// once is never written.
::testing::AssertionResult showsExactly(const TinyTerminal& shown, const Cells& cells,
                                        const TerminalFeatures& features, int rows, int columns) {
  const bool cornerOut = !features.autoWrap && rows == kRows && columns == kColumns;
  const bool colours = features.mode != ColorMode::monochrome;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const bool inside = r < kRows && c < kColumns;
      if (cornerOut && r == kRows - 1 && c == kColumns - 1) continue;
      const Cell* cell = inside ? &cells[r * kColumns + c] : nullptr;
      const char32_t glyph = cell != nullptr ? features.glyphs[cell->ch] : U' ';
      const int background =
          cell != nullptr && colours
              ? 40 + cellLook(features.mode, 7, cell->background, false).background
              : -1;
      if (shown.at(r, c) != glyph || shown.backgroundAt(r, c) != background) {
        return ::testing::AssertionFailure()
               << "row " << r + 1 << ", column " << c + 1 << ": U+" << std::hex
               << static_cast<std::uint32_t>(shown.at(r, c)) << " on " << std::dec
               << shown.backgroundAt(r, c) << ", wanted U+" << std::hex
               << static_cast<std::uint32_t>(glyph) << " on " << std::dec << background;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Frames of lines, boxes and scattered cells reaching column 80 and the last row, shown on
// terminals of several sizes: the 80x25 corner shows each frame exactly, in its
// backgrounds, nothing lands outside it or colours it, and nothing scrolls.
TEST(FrameWriter, EveryTerminalSizeShowsTheScreenAtItsTopLeftCorner) {
  for (const ShownOn& terminal : kTerminals) {
    for (const auto& [rows, columns] : kSizes) {
      SCOPED_TRACE(std::string(terminal.name) + " " + std::to_string(columns) + "x" +
                   std::to_string(rows));
      FrameWriter writer(terminal.features);
      writer.setTerminalSize(rows, columns);
      TinyTerminal shown(rows, columns, terminal.features.autoWrap,
                         terminal.features.backColorErase);
      Numbers random;
      Cells cells = filled(15, 1);
      for (int frame = 0; frame < 40; ++frame) {
        drawFrame(cells, frame, random);
        shown.feed(
            writer.frame(cells, std::pair{1 + random.below(kRows), 1 + random.below(kColumns)}));
        ASSERT_FALSE(shown.scrolled()) << "frame " << frame;
        ASSERT_TRUE(showsExactly(shown, cells, terminal.features, rows, columns))
            << "frame " << frame;
      }
    }
  }
}

TEST(FrameWriter, ALargerTerminalIsClearedOutsideOnceAndInsideRowByRow) {
  const Cells menu = filled(15, 1);
  const std::string withinRows = "\033[1;80H\033[1K" + repeated("\033[B\033[1K", 24);
  FrameWriter writer(kXterm);
  writer.setTerminalSize(40, 120);
  EXPECT_EQ(writer.frame(menu, std::nullopt), "\033[0m\033[H\033[2J\033[97;44m" + withinRows)
      << "the outside plain, the screen in its commonest blank";
  EXPECT_EQ(writer.frame(filled(7, 0), std::nullopt), "\033[37;40m" + withinRows)
      << "a new picture leaves the outside alone";
  writer.setTerminalSize(25, 80);
  EXPECT_EQ(writer.frame(menu, std::nullopt), "\033[0;97;44m\033[H\033[2J")
      << "exactly 80x25: one clear in the blank's colours";
  FrameWriter plain(kScreen);
  plain.setTerminalSize(40, 120);
  EXPECT_EQ(plain.frame(Cells{}, std::nullopt).substr(0, 11), "\033[0m\033[H\033[2J")
      << "without bce every clear is plain";
}

}  // namespace
}  // namespace console
