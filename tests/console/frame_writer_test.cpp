#include "console/frame_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "console/cp437.h"

namespace console {
namespace {

TerminalFeatures features(ColorMode mode, bool repeatAscii, bool repeatAny, bool bce) {
  TerminalFeatures f;
  f.mode = mode;
  f.repeatAscii = repeatAscii;
  f.repeatAny = repeatAny;
  f.backColorErase = bce;
  for (int code = 0; code < 256; ++code)
    f.glyphs[code] = cp437ToUnicode(static_cast<std::uint8_t>(code));
  return f;
}

const TerminalFeatures kXterm = features(ColorMode::sixteenColors, true, true, true);
const TerminalFeatures kTmuxAsXterm = features(ColorMode::sixteenColors, true, false, true);
const TerminalFeatures kScreen = features(ColorMode::eightColors, false, false, false);
const TerminalFeatures kVt100 = features(ColorMode::monochrome, false, false, false);

void put(Cells& cells, int row, int column, const std::string& text, int fg = 7, int bg = 0) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    cells[(row - 1) * kColumns + column - 1 + static_cast<int>(i)] =
        Cell{static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(fg),
             static_cast<std::uint8_t>(bg), false};
  }
}

Cells filled(int fg, int bg) {
  Cells cells;
  for (Cell& cell : cells)
    cell = Cell{' ', static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg), false};
  return cells;
}

const std::string kLine = "\xE2\x94\x80";  // U+2500, CP437 0xC4

std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out.append(s);
  return out;
}

// One frame after another on a terminal that already shows `before` (grey on black blanks
// when before is not given) with the cursor at the top-left.
struct Case {
  const char* name;
  TerminalFeatures features;
  std::function<void(Cells&)> before;
  std::function<void(Cells&)> after;
  std::optional<std::pair<int, int>> cursor;
  std::string expected;
};

TEST(FrameWriter, SendsTheDifferenceInTheFewestBytes) {
  const Case cases[] = {
      {"an unchanged frame sends nothing", kXterm, nullptr, nullptr, std::nullopt, ""},
      {"a line with rep: the character once, then CSI 9 b", kXterm, nullptr,
       [&](Cells& c) { put(c, 3, 5, std::string(10, '\xC4')); }, std::nullopt,
       "\033[3;5H" + kLine + "\033[9b"},
      {"tmux repeats ASCII only: the line goes in full", kTmuxAsXterm, nullptr,
       [&](Cells& c) { put(c, 3, 5, std::string(10, '\xC4')); }, std::nullopt,
       "\033[3;5H" + repeated(kLine, 10)},
      {"an ASCII run with rep", kTmuxAsXterm, nullptr,
       [](Cells& c) { put(c, 3, 5, std::string(10, 'x')); }, std::nullopt, "\033[3;5Hx\033[9b"},
      {"a short run is shorter plain", kXterm, nullptr, [](Cells& c) { put(c, 3, 5, "xxxx"); },
       std::nullopt, "\033[3;5Hxxxx"},
      {"no rep: plain runs", kScreen, nullptr, [](Cells& c) { put(c, 3, 5, std::string(10, 'x')); },
       std::nullopt, "\033[3;5H" + std::string(10, 'x')},
      {"one combined SGR, then only what changes", kXterm, nullptr,
       [](Cells& c) {
         put(c, 2, 1, "A", 15, 1);
         put(c, 2, 2, "B", 14, 1);
         put(c, 2, 3, "C", 14, 3);
       },
       std::nullopt, "\r\n\033[97;44mA\033[93mB\033[46mC"},
      {"8 colours: bright as bold, and a reset when bold goes", kScreen, nullptr,
       [](Cells& c) {
         put(c, 2, 1, "A", 15, 1);
         put(c, 2, 2, "B", 7, 1);
       },
       std::nullopt, "\r\n\033[1;44mA\033[0;37;44mB"},
      {"console numbering: blue 1 and red 4 swap to ANSI", kXterm, nullptr,
       [](Cells& c) {
         put(c, 1, 1, "a", 1, 4);
         put(c, 1, 2, "b", 12, 6);
       },
       std::nullopt, "\033[34;41ma\033[91;43mb"},
      {"blink", kXterm, nullptr,
       [](Cells& c) {
         c[0] = Cell{'*', 7, 0, true};
       },
       std::nullopt, "\033[5m*"},
      {"monochrome: reverse for a background, bold for bright", kVt100, nullptr,
       [](Cells& c) {
         put(c, 1, 1, "R", 0, 7);
         put(c, 1, 2, "B", 15, 0);
         put(c, 1, 3, "p", 7, 0);
       },
       std::nullopt, "\033[7mR\033[0;1mB\033[0mp"},
      {"a gap of two cells already right is written again, a longer one skipped", kXterm, nullptr,
       [](Cells& c) {
         put(c, 1, 1, "a");
         put(c, 1, 4, "b");
         put(c, 1, 20, "c");
       },
       std::nullopt, "a  b\033[15Cc"},
      {"the next row by CR LF; a tie goes to CUP", kXterm, nullptr,
       [](Cells& c) {
         put(c, 1, 1, "a");
         put(c, 2, 1, "b");
         put(c, 3, 5, "c");
       },
       std::nullopt, "a\r\nb\033[3;5Hc"},
      {"after column 80 the next row starts with a move of its own", kXterm, nullptr,
       [](Cells& c) {
         put(c, 1, 80, "a");
         put(c, 2, 1, "b");
       },
       std::nullopt, "\033[79Ca\r\nb"},
      {"the cursor goes back by a carriage return", kXterm, nullptr,
       [](Cells& c) { put(c, 1, 1, "abc"); }, std::pair{1, 1}, "abc\r"},
      {"the cursor to its place", kXterm, nullptr, nullptr, std::pair{12, 40}, "\033[12;40H"},
      {"blanks take the colours of their run", kXterm, nullptr,
       [](Cells& c) { put(c, 1, 1, "a    b", 14, 1); }, std::nullopt, "\033[93;44ma    b"},
      {"the menu bar moves down a row", kXterm,
       [](Cells& c) {
         c = filled(15, 1);
         put(c, 4, 30, " Alpha ", 15, 4);
         put(c, 5, 30, " Beta  ", 0, 3);
       },
       [](Cells& c) {
         c = filled(15, 1);
         put(c, 4, 30, " Alpha ", 0, 3);
         put(c, 5, 30, " Beta  ", 15, 4);
       },
       std::nullopt, "\033[4;30H Alpha \033[5;30H\033[97;41m Beta  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameWriter writer(c.features);
    Cells before;
    if (c.before) c.before(before);
    writer.frame(before, std::pair{1, 1});
    Cells after = before;
    if (c.after) c.after(after);
    EXPECT_EQ(writer.frame(after, c.cursor), c.expected);
    EXPECT_EQ(writer.frame(after, c.cursor), "") << "shown already";
  }
}

TEST(FrameWriter, AFirstOrMostlyNewFrameStartsWithAClear) {
  Cells menu = filled(15, 1);
  put(menu, 1, 1, std::string(80, '\xC4'), 15, 1);
  put(menu, 3, 3, "Hi", 0, 3);
  struct ClearCase {
    const char* name;
    TerminalFeatures features;
    std::string start;  // what the frame begins with
    std::string end;
  };
  const ClearCase cases[] = {
      {"bce: cleared in the commonest blank", kXterm,
       "\033[0;97;44m\033[H\033[2J" + kLine + "\033[79b", "\033[3;3H\033[30;46mHi"},
      {"no bce: a plain clear, then every cell", kScreen, "\033[0m\033[H\033[2J\033[1;37;44m",
       "\033[0;30;46mHi\033[1;37;44m" + std::string(76, ' ') +
           repeated("\r\n" + std::string(80, ' '), 22)},
  };
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.name);
    FrameWriter writer(c.features);
    const std::string out = writer.frame(menu, std::nullopt);
    EXPECT_EQ(out.substr(0, c.start.size()), c.start) << out;
    ASSERT_GE(out.size(), c.end.size());
    EXPECT_EQ(out.substr(out.size() - c.end.size()), c.end) << out;
    writer.forget();
    EXPECT_EQ(writer.frame(menu, std::nullopt), out) << "after forget, the same again";
  }
}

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

// Frames of lines, boxes and scattered cells reaching column 80 and the last row, shown on
// terminals of several sizes: the 80x25 corner shows each frame exactly, in its
// backgrounds, nothing lands outside it or colours it, and nothing scrolls.
TEST(FrameWriter, EveryTerminalSizeShowsTheScreenAtItsTopLeftCorner) {
  TerminalFeatures wrapsAtOnce = kScreen;
  wrapsAtOnce.autoWrap = false;
  struct Terminal {
    const char* name;
    TerminalFeatures features;
  };
  const Terminal terminals[] = {
      {"xterm", kXterm}, {"tmux", kTmuxAsXterm},           {"screen", kScreen},
      {"vt100", kVt100}, {"am without xenl", wrapsAtOnce},
  };
  const std::pair<int, int> sizes[] = {{25, 80}, {25, 81}, {40, 120}, {60, 200}, {26, 80}};
  for (const Terminal& terminal : terminals) {
    for (const auto& [rows, columns] : sizes) {
      SCOPED_TRACE(std::string(terminal.name) + " " + std::to_string(columns) + "x" +
                   std::to_string(rows));
      FrameWriter writer(terminal.features);
      writer.setTerminalSize(rows, columns);
      TinyTerminal shown(rows, columns, terminal.features.autoWrap,
                         terminal.features.backColorErase);
      // The bottom-right cell of a terminal of exactly 80x25 that wraps at once is never written.
      const bool cornerOut = !terminal.features.autoWrap && rows == kRows && columns == kColumns;
      std::uint32_t seed = 12345;
      auto random = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(below));
      };
      Cells cells = filled(15, 1);
      for (int frame = 0; frame < 40; ++frame) {
        if (frame % 10 == 0) cells = filled(random(16), random(8));
        const int row = 1 + random(kRows);
        put(cells, row, 1, std::string(80, frame % 2 == 0 ? '\xC4' : '='), random(16), random(8));
        for (int k = 0; k < 30; ++k) {
          const int r = 1 + random(kRows);
          const int c = k % 3 == 0 ? kColumns : 1 + random(kColumns);
          put(cells, r, c, std::string(1, static_cast<char>('!' + random(90))), random(16),
              random(8));
        }
        put(cells, kRows, kColumns, std::string(1, static_cast<char>('a' + frame % 26)));
        shown.feed(writer.frame(cells, std::pair{1 + random(kRows), 1 + random(kColumns)}));
        ASSERT_FALSE(shown.scrolled()) << "frame " << frame;
        for (int r = 0; r < rows; ++r) {
          for (int c = 0; c < columns; ++c) {
            const bool inside = r < kRows && c < kColumns;
            if (cornerOut && r == kRows - 1 && c == kColumns - 1) continue;
            const char32_t want =
                inside ? terminal.features.glyphs[cells[r * kColumns + c].ch] : U' ';
            ASSERT_EQ(shown.at(r, c), want)
                << "frame " << frame << ", row " << r + 1 << ", column " << c + 1;
            const bool colours = terminal.features.mode != ColorMode::monochrome;
            const int background = inside && colours
                                       ? 40 + cellLook(terminal.features.mode, 7,
                                                       cells[r * kColumns + c].background, false)
                                                  .background
                                       : -1;
            ASSERT_EQ(shown.backgroundAt(r, c), background)
                << "frame " << frame << ", row " << r + 1 << ", column " << c + 1;
          }
        }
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

TEST(FrameWriter, PlainAttributesOnlyWhenNeeded) {
  FrameWriter writer(kXterm);
  Cells cells;
  put(cells, 1, 1, "x", 14, 1);
  writer.frame(cells, std::nullopt);
  EXPECT_EQ(writer.plainAttributes(), "\033[0m");
  EXPECT_EQ(writer.plainAttributes(), "");
}

TEST(RepeatProbe, TheAnswerIsTakenOutOfTheKeys) {
  struct ProbeCase {
    const char* name;
    std::string input;
    std::optional<bool> repeats;
    std::string left;
  };
  const ProbeCase cases[] = {
      {"xterm: the cursor went to column 3", "\033[1;3R", true, ""},
      {"tmux: column 2", "a\033[12;2Rb", false, "ab"},
      {"keys only", "\033[Ax", std::nullopt, "\033[Ax"},
      {"not complete yet", "\033[1;3", std::nullopt, "\033[1;3"},
  };
  EXPECT_EQ(repeatProbe(), "\r" + kLine + "\033[1b\033[6n");
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string input = c.input;
    EXPECT_EQ(takeRepeatAnswer(input), c.repeats);
    EXPECT_EQ(input, c.left);
  }
}

TEST(RepeatProbe, TheStartOfAnAnswerIsHeldBackAndNothingElse) {
  struct HoldCase {
    const char* name;
    std::string input;
    std::size_t held;
  };
  const HoldCase cases[] = {
      {"a lone Esc may start one", "ab\033", 1},
      {"half an answer", "x\033[12;", 5},
      {"an arrow key is complete", "\033[A", 0},
      {"Alt-x is no answer", "\033x", 0},
      {"plain keys", "abc", 0},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(unfinishedReport(c.input), c.held);
  }
}

}  // namespace
}  // namespace console
