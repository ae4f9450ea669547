// What the frame writer's tests share: the terminals they write for, and cells to draw.
#pragma once

#include <cstdint>
#include <string>

#include "console/cp437.h"
#include "console/frame_writer.h"

namespace console::frame_writer_testing {

inline TerminalFeatures features(ColorMode mode, bool repeatAscii, bool repeatAny, bool bce) {
  TerminalFeatures f;
  f.mode = mode;
  f.repeatAscii = repeatAscii;
  f.repeatAny = repeatAny;
  f.backColorErase = bce;
  for (int code = 0; code < 256; ++code)
    f.glyphs[code] = cp437ToUnicode(static_cast<std::uint8_t>(code));
  return f;
}

inline const TerminalFeatures kXterm = features(ColorMode::sixteenColors, true, true, true);
inline const TerminalFeatures kTmuxAsXterm = features(ColorMode::sixteenColors, true, false, true);
inline const TerminalFeatures kScreen = features(ColorMode::eightColors, false, false, false);
inline const TerminalFeatures kVt100 = features(ColorMode::monochrome, false, false, false);

inline void put(Cells& cells, int row, int column, const std::string& text, int fg = 7,
                int bg = 0) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    cells[(row - 1) * kColumns + column - 1 + static_cast<int>(i)] =
        Cell{static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(fg),
             static_cast<std::uint8_t>(bg), false};
  }
}

inline Cells filled(int fg, int bg) {
  Cells cells;
  for (Cell& cell : cells)
    cell = Cell{' ', static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg), false};
  return cells;
}

inline const std::string kLine = "\xE2\x94\x80";  // U+2500, CP437 0xC4

inline std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out.append(s);
  return out;
}

}  // namespace console::frame_writer_testing
