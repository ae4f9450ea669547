// A console on the in-memory backend with the colours and the field mode every screen takes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/cp437.h"
#include "console/edit_field.h"
#include "console/palette.h"
#include "support/hooked_backend.h"

namespace testsupport {

class ConsoleTest : public ::testing::Test {
 protected:
  HookedBackend backend;
  console::Console con{backend};
  console::Palette palette = console::Palette::colour();
  console::EditModes modes;

  // Row r of the screen as UTF-8 text.
  std::string row(int r) const { return con.screen().rowText(r); }
  // Columns from..to of row r, as UTF-8.
  std::string cells(int r, int from, int to) const { return cellsOf(con.screen(), r, from, to); }
  // The same of a screen kept at a key wait.
  static std::string cellsOf(const console::ScreenModel& screen, int r, int from, int to) {
    return console::toUtf8(screen.rowBytes(r).substr(from - 1, to - from + 1));
  }
  int charAt(int r, int c) const { return con.screen().at(r, c).ch; }
  console::ColorPair colorsAt(int r, int c) const {
    const auto& cell = con.screen().at(r, c);
    return {cell.foreground + (cell.blink ? 16 : 0), cell.background};
  }
  void keys(std::string_view text) { backend.pushText(text); }
  void key(std::uint8_t scan) { backend.pushExtended(scan); }
  // Keys after this are typed while the program waits, after any flushKeys before it.
  void pause() { backend.pushPause(); }
  std::size_t keysUnread() const { return backend.keysLeft(); }
};

}  // namespace testsupport
