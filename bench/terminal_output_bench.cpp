// Bytes the ncurses backend sends for a menu-like screen, on a pseudo-terminal of 80x25
// described as xterm-256color that answers like xterm, and the CPU time of show() for one
// menu move.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "console/terminal/terminal_backend.h"
#include "support/pseudo_terminal.h"

namespace {

using console::Cell;
using console::ScreenModel;

constexpr int kItems = 8;
constexpr int kItemWidth = 22;
constexpr int kItemRow = 4;
constexpr int kItemColumn = 29;

// Colours as the program uses them: body, banner, menu, menu bar, hot letters and box.
constexpr int kBody[2] = {15, 1};
constexpr int kBanner[2] = {14, 1};
constexpr int kMenu[2] = {0, 3};
constexpr int kBar[2] = {15, 4};
constexpr int kHot[2] = {4, 3};

void put(ScreenModel& screen, int row, int column, std::uint8_t ch, const int (&colors)[2]) {
  screen.at(row, column) =
      Cell{ch, static_cast<std::uint8_t>(colors[0]), static_cast<std::uint8_t>(colors[1]), false};
}

void text(ScreenModel& screen, int row, int column, const std::string& s, const int (&colors)[2]) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    put(screen, row, column + static_cast<int>(i), static_cast<std::uint8_t>(s[i]), colors);
  }
}

struct Lines {
  std::uint8_t topLeft, top, topRight, side, bottomLeft, bottom, bottomRight;
};
constexpr Lines kSingle = {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xC4, 0xD9};
constexpr Lines kDoubleTopSingleSides = {0xD5, 0xCD, 0xB8, 0xB3, 0xD4, 0xCD, 0xBE};

void box(ScreenModel& screen, int top, int left, int bottom, int right, const Lines& lines,
         const int (&colors)[2]) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      const bool edgeColumn = column == left || column == right;
      std::uint8_t ch = edgeColumn ? lines.side : ' ';
      if (row == top)
        ch = column == left ? lines.topLeft : column == right ? lines.topRight : lines.top;
      if (row == bottom) {
        ch = column == left ? lines.bottomLeft : column == right ? lines.bottomRight : lines.bottom;
      }
      put(screen, row, column, ch, colors);
    }
  }
}

// A main-menu-like screen: the whole screen in the body colours with a frame of box lines
// around it, a 37x12 box with a title and eight 22-character items (their hot letters in a
// second colour, one item in the bar colours), a working-file line and a banner line.
ScreenModel menuScreen(int highlighted) {
  ScreenModel screen;
  for (Cell& cell : screen.cells) cell = Cell{' ', kBody[0], kBody[1], false};
  box(screen, 1, 1, 25, 80, kSingle, kBody);
  box(screen, 2, 22, 13, 58, kDoubleTopSingleSides, kHot);
  text(screen, 2, 24, "[Main]", kMenu);
  text(screen, 2, 25, "Main", kHot);
  for (int item = 0; item < kItems; ++item) {
    std::string label = " " + std::string(1, static_cast<char>('A' + item)) + "enu choice " +
                        std::to_string(item + 1);
    label.resize(kItemWidth, ' ');
    const int row = kItemRow + item;
    if (item == highlighted) {
      text(screen, row, kItemColumn, label, kBar);
    } else {
      text(screen, row, kItemColumn, label, kMenu);
      put(screen, row, kItemColumn + 1, static_cast<std::uint8_t>(label[1]), kHot);
    }
  }
  text(screen, 15, 30, "Working File: ", kBody);
  text(screen, 15, 44, " None ", {0, 7});
  text(screen, 24, 22, "Press F1 for help, or Alt-X to leave", kBanner);
  return screen;
}

struct Rig {
  testsupport::PseudoTerminal pty{25, 80};
  std::unique_ptr<console::TerminalBackend> backend;
  Rig() {
    backend = std::make_unique<console::TerminalBackend>(
        console::TerminalEndpoints{pty.slaveFd(), pty.slaveFd(), "xterm-256color", false});
  }
  // xterm repeats any character, so it answers the first frame's repeat probe with column 3.
  void answerProbe() {
    pty.type("\033[1;3Rz");
    while (backend->pollKey() != console::Key::character('z')) {
    }
  }
  std::size_t bytesOf(const ScreenModel& screen) {
    backend->show(screen);
    return pty.takeOutput().size();
  }
};

int changedCells(const ScreenModel& a, const ScreenModel& b) {
  int changed = 0;
  for (std::size_t i = 0; i < a.cells.size(); ++i) changed += a.cells[i] == b.cells[i] ? 0 : 1;
  return changed;
}

void BM_FullMenuScreenFromBlank(benchmark::State& state) {
  const ScreenModel blank;
  const ScreenModel menu = menuScreen(0);
  std::size_t firstFrame = 0;
  {
    Rig fresh;  // the very first frame: terminal set-up and screen clear included
    firstFrame = fresh.bytesOf(menu);
  }
  Rig rig;
  rig.bytesOf(blank);
  rig.answerProbe();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = rig.bytesOf(menu);
    state.PauseTiming();
    rig.bytesOf(blank);
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["first_frame_bytes"] = static_cast<double>(firstFrame);
  state.counters["changed_cells"] = changedCells(blank, menu);
}
BENCHMARK(BM_FullMenuScreenFromBlank);

void BM_OneMenuMove(benchmark::State& state) {
  const ScreenModel screens[2] = {menuScreen(0), menuScreen(1)};
  Rig rig;
  rig.bytesOf(screens[0]);
  rig.answerProbe();
  rig.bytesOf(screens[0]);
  std::size_t bytes = 0;
  int next = 1;
  for (auto _ : state) {
    rig.backend->show(screens[next]);
    state.PauseTiming();
    bytes = rig.pty.takeOutput().size();
    next = 1 - next;
    state.ResumeTiming();
  }
  const int changed = changedCells(screens[0], screens[1]);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["changed_cells"] = changed;
  state.counters["bytes_per_changed_cell"] = static_cast<double>(bytes) / changed;
}
BENCHMARK(BM_OneMenuMove);

}  // namespace
