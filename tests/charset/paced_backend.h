// A scripted backend whose keys arrive only while the program waits for one, as a user who
// reads each screen before pressing the next key. Screens that drop keys typed ahead
// (flushKeys) can then be driven by a script.
#pragma once

#include <gtest/gtest.h>

#include <deque>

#include "console/console.h"
#include "console/cp437.h"
#include "console/memory_backend.h"
#include "state/program_state.h"

namespace charset_testing {

class PacedBackend : public console::MemoryBackend {
 public:
  void press(console::Key key) { script_.push_back(key); }
  void pressExtended(std::uint8_t scan) { press(console::Key::extended(scan)); }
  void pressCharacter(std::uint8_t code) { press(console::Key::character(code)); }
  std::size_t pressesLeft() const { return script_.size(); }

  std::optional<console::Key> pollKey() override { return std::nullopt; }
  console::Key waitForKey(const console::ScreenModel& screen) override {
    show(screen);
    if (script_.empty()) throw console::ScriptExhausted();
    const console::Key key = script_.front();
    script_.pop_front();
    return key;
  }

 private:
  std::deque<console::Key> script_;
};

// The ConsoleTest helpers over a paced backend.
class PacedConsoleTest : public ::testing::Test {
 protected:
  PacedBackend backend;
  console::Console con{backend};
  state::ProgramState st;

  std::string row(int r) const { return con.screen().rowText(r); }
  std::string cells(int r, int from, int to) const {
    return console::toUtf8(con.screen().rowBytes(r).substr(from - 1, to - from + 1));
  }
  console::ColorPair colorsAt(int r, int c) const {
    const auto& cell = con.screen().at(r, c);
    return {cell.foreground + (cell.blink ? 16 : 0), cell.background};
  }
};

}  // namespace charset_testing
