// Screen tests of the text screens. Keys can be held back until the program waits for
// one, as a user types them: a flushKeys before that wait cannot drop them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/cp437.h"
#include "console/edit_field.h"
#include "console/memory_backend.h"
#include "console/palette.h"
#include "state/character_set.h"
#include "state/text_layout.h"

namespace text_tests {

// The in-memory backend with short names for the scripts of these tests.
class PausingBackend : public console::MemoryBackend {
 public:
  // Keys typed after this arrive only when the program next waits with nothing queued.
  void pause() { pushPause(); }
  void type(std::string_view text) { pushText(text); }
  void press(std::uint8_t scan) { pushExtended(scan); }
};

class TextScreenTest : public ::testing::Test {
 protected:
  PausingBackend backend;
  console::Console con{backend};
  console::Palette palette = console::Palette::colour();
  console::EditModes modes;
  state::CharacterSet set;
  state::TextLayout text;

  std::string row(int r) const { return con.screen().rowText(r); }
  std::string cells(int r, int from, int to) const { return cellsOf(con.screen(), r, from, to); }
  // Columns from..to of row r of a screen kept at a key wait, as UTF-8.
  static std::string cellsOf(const console::ScreenModel& screen, int r, int from, int to) {
    return console::toUtf8(screen.rowBytes(r).substr(from - 1, to - from + 1));
  }
  int charAt(int r, int c) const { return con.screen().at(r, c).ch; }
  console::ColorPair colorsAt(int r, int c) const {
    const auto& cell = con.screen().at(r, c);
    return {cell.foreground + (cell.blink ? 16 : 0), cell.background};
  }
  std::size_t keysUnread() const { return backend.keysLeft(); }
};

}  // namespace text_tests
