// The ANSI interpreter over any bytes. Input: the bytes to interpret, then at the end the
// console's starting colours, cursor and a seed for where the bytes are cut between writes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/ansi_console.h"
#include "console/console.h"
#include "support/memory_backend.h"

namespace {

using console::kColumns;
using console::kRows;

struct Start {
  int foreground;
  int background;
  int row;
  int column;
  bool pendingWrap;  // a character just went into column 80
};

void prepare(console::Console& con, const Start& start) {
  con.setColors(start.foreground, start.background);
  if (start.pendingWrap) {
    con.placeCursor(start.row, kColumns);
    con.printText("#");
  } else {
    con.placeCursor(start.row, start.column);
  }
}

void require(bool holds) {
  if (!holds) std::abort();
}

// What must hold after any bytes: the cursor on the screen, colours a cell can show, and the
// console's own state (its colours, the saved screen, the cursor's look) left to its owner.
void checkCursor(const console::Cursor& cursor) {
  require(cursor.row >= 1 && cursor.row <= kRows);
  require(cursor.column >= 1 && cursor.column <= kColumns);
  require(!cursor.pendingWrap);
}

void checkScreen(const console::ScreenModel& now, const console::ScreenModel& before) {
  checkCursor(now.cursor);
  require(now.cursor.visible == before.cursor.visible);
  require(now.cursor.startLine == before.cursor.startLine &&
          now.cursor.stopLine == before.cursor.stopLine);
  require(now.foreground == before.foreground && now.background == before.background);
  require(now.saved == before.saved);
  for (const console::Cell& cell : now.cells) {
    require(cell.foreground <= 15 && cell.background <= 7);
  }
}

bool sameScreen(const console::ScreenModel& a, const console::ScreenModel& b) {
  return a.cells == b.cells && a.saved == b.saved && a.cursor == b.cursor &&
         a.foreground == b.foreground && a.background == b.background;
}

// A small generator, so a 4-byte seed gives any number of cut points.
std::uint32_t nextRandom(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  Start start{};
  start.foreground = provider.ConsumeIntegralInRange(0, 31);
  start.background = provider.ConsumeIntegralInRange(0, 7);
  start.row = provider.ConsumeIntegralInRange(1, kRows);
  start.column = provider.ConsumeIntegralInRange(1, kColumns);
  start.pendingWrap = provider.ConsumeBool();
  std::uint32_t seed = provider.ConsumeIntegral<std::uint32_t>() | 1;
  const std::string bytes = provider.ConsumeRemainingBytesAsString();

  // Once in one write.
  testsupport::MemoryBackend wholeBackend;
  console::Console whole(wholeBackend);
  prepare(whole, start);
  const console::ScreenModel before = whole.screen();
  {
    console::AnsiConsole stream(whole);
    stream.write(bytes);
  }
  checkScreen(whole.screen(), before);

  // Again cut into pieces: a sequence split across writes must act as it does in one.
  testsupport::MemoryBackend piecesBackend;
  console::Console pieces(piecesBackend);
  prepare(pieces, start);
  {
    console::AnsiConsole stream(pieces);
    std::string_view rest = bytes;
    for (int piece = 0; !rest.empty(); ++piece) {
      const std::size_t length = 1 + nextRandom(seed) % 16;
      stream.write(rest.substr(0, length));
      rest.remove_prefix(std::min(length, rest.size()));
      // The cursor after every piece; the whole screen now and then, as it costs 2000 cells.
      if (piece % 32 == 0) {
        checkScreen(pieces.screen(), before);
      } else {
        checkCursor(pieces.screen().cursor);
      }
    }
  }
  require(sameScreen(whole.screen(), pieces.screen()));

  // The console goes on from wherever the stream left the cursor.
  whole.printLine("after");
  require(whole.cursorRow() >= 1 && whole.cursorRow() <= kRows);
  return 0;
}
