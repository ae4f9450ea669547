// The VT100 line-drawing set as a terminal offers it (terminfo's smacs, rmacs and acsc). In
// it a single-line box character is one ASCII byte, which a terminal's REP repeats even
// where it repeats only ASCII (tmux), instead of three bytes of UTF-8 each.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace console {

struct LineDrawing {
  std::string on;   // into the set (smacs), as sent
  std::string off;  // back to ASCII (rmacs)
  // The byte that draws U+2500 + i in the set, 0 where it has none.
  std::array<char, 0x3D> codes{};

  bool available() const { return !on.empty() && !off.empty(); }
  // 0 for every glyph that is not a single-line box character the set has.
  char codeOf(char32_t glyph) const {
    return glyph >= 0x2500 && glyph < 0x2500 + codes.size() ? codes[glyph - 0x2500] : 0;
  }
};

// The set for ─ │ ┌ ┐ └ ┘ ├ ┤ ┬ ┴ ┼, from the sequences and acsc (pairs of the VT100 letter
// and the terminal's own byte for it). Nothing is available without both sequences, or for a
// character whose byte is not printable ASCII (a PC font's, which UTF-8 cannot carry).
LineDrawing lineDrawingFor(std::string on, std::string off, std::string_view acsc);

// The terminals that ignore the set while they decode UTF-8, as ncurses tells them: the
// NCURSES_NO_UTF8_ACS variable when set (its number), else terminfo's U8 when given (u8 >= 0),
// else the Linux console, and GNU screen when its TERMCAP says it runs in UTF-8.
bool ignoresLineDrawingInUtf8(const char* noUtf8AcsVariable, int u8, std::string_view term,
                              const char* termcap);

}  // namespace console
