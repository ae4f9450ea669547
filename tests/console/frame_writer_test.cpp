#include "console/frame_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "frame_writer_test_support.h"

namespace console {
namespace {

using namespace frame_writer_testing;

// One frame after another on a terminal that already shows `before` (grey on black blanks
// when before is not given) with the cursor at the top-left.
struct DifferenceCase {
  const char* name;
  TerminalFeatures features;
  std::function<void(Cells&)> before;
  std::function<void(Cells&)> after;
  std::optional<std::pair<int, int>> cursor;
  std::string expected;
};

const DifferenceCase kDifferenceCases[] = {
    {"an unchanged frame sends nothing", kXterm, nullptr, nullptr, std::nullopt, ""},
    {"a line with rep: the character once, then CSI 9 b", kXterm, nullptr,
     [](Cells& c) { put(c, 3, 5, std::string(10, '\xC4')); }, std::nullopt,
     "\033[3;5H" + kLine + "\033[9b"},
    {"tmux repeats ASCII only: the line goes in full", kTmuxAsXterm, nullptr,
     [](Cells& c) { put(c, 3, 5, std::string(10, '\xC4')); }, std::nullopt,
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

TEST(FrameWriter, SendsTheDifferenceInTheFewestBytes) {
  for (const DifferenceCase& c : kDifferenceCases) {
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

TEST(FrameWriter, PlainAttributesOnlyWhenNeeded) {
  FrameWriter writer(kXterm);
  Cells cells;
  put(cells, 1, 1, "x", 14, 1);
  writer.frame(cells, std::nullopt);
  EXPECT_EQ(writer.plainAttributes(), "\033[0m");
  EXPECT_EQ(writer.plainAttributes(), "");
}

}  // namespace
}  // namespace console
