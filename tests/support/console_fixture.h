// A console on the in-memory backend with the program's state record, for screen tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/cp437.h"
#include "console/memory_backend.h"
#include "state/program_state.h"

namespace testing_support {

class ConsoleTest : public ::testing::Test {
 protected:
  console::MemoryBackend backend;
  console::Console con{backend};
  state::ProgramState st;

  // Row r of the screen as UTF-8 text.
  std::string row(int r) const { return con.screen().rowText(r); }
  // Columns from..to of row r, as UTF-8.
  std::string cells(int r, int from, int to) const {
    return console::toUtf8(con.screen().rowBytes(r).substr(from - 1, to - from + 1));
  }
  console::ColorPair colorsAt(int r, int c) const {
    const auto& cell = con.screen().at(r, c);
    return {cell.foreground + (cell.blink ? 16 : 0), cell.background};
  }
  void keys(std::string_view text) { backend.pushText(text); }
  void key(std::uint8_t scan) { backend.pushExtended(scan); }
  // Keys after this are typed while the program waits, after any flushKeys before it.
  void pause() { backend.pushPause(); }
};

}  // namespace testing_support
