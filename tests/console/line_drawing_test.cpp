#include "console/line_drawing.h"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

constexpr const char* kXtermAcsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

TEST(LineDrawing, TakesTheBoxCharactersTheTerminalDrawsWithPrintableAscii) {
  struct Case {
    const char* name;
    std::string on, off, acsc;
    bool available;
    char horizontal, vertical, cross;  // the bytes for ─ │ ┼
  };
  const Case cases[] = {
      {"xterm: the VT100 letters", "\033(0", "\033(B", kXtermAcsc, true, 'q', 'x', 'n'},
      {"a terminal with letters of its own", "\x0E", "\x0F", "q-x|n+", true, '-', '|', '+'},
      {"a PC font's bytes are not ASCII", "\033[11m", "\033[10m", "q\xC4x\xB3n+", true, 0, 0, '+'},
      {"only PC bytes: none", "\033[11m", "\033[10m", "q\xC4x\xB3", false, 0, 0, 0},
      {"no way into the set", "", "\033(B", kXtermAcsc, false, 0, 0, 0},
      {"no way out", "\033(0", "", kXtermAcsc, false, 0, 0, 0},
      {"no acsc", "\033(0", "\033(B", "", false, 0, 0, 0},
      {"a letter without its byte", "\033(0", "\033(B", "xxq", true, 0, 'x', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LineDrawing set = lineDrawingFor(c.on, c.off, c.acsc);
    EXPECT_EQ(set.available(), c.available);
    EXPECT_EQ(set.codeOf(U'─'), c.horizontal);
    EXPECT_EQ(set.codeOf(U'│'), c.vertical);
    EXPECT_EQ(set.codeOf(U'┼'), c.cross);
    EXPECT_EQ(set.codeOf(U'═'), 0) << "no double lines in the set";
    EXPECT_EQ(set.codeOf(U'q'), 0);
  }
}

TEST(LineDrawing, KnowsTheTerminalsThatIgnoreTheSetInUtf8) {
  const char* screenTermcap = "SC|screen|VT 100/ANSI X3.64 virtual terminal:hhII00:C8:";
  struct Case {
    const char* name;
    const char* variable;  // NCURSES_NO_UTF8_ACS
    int u8;
    const char* term;
    const char* termcap;
    bool ignores;
  };
  const Case cases[] = {
      {"xterm", nullptr, -1, "xterm-256color", nullptr, false},
      {"terminfo's U8", nullptr, 1, "tmux-256color", nullptr, true},
      {"U8 of 0 overrides the name", nullptr, 0, "linux", nullptr, false},
      {"the Linux console by name", nullptr, -1, "linux-16color", nullptr, true},
      {"GNU screen by its TERMCAP", nullptr, -1, "screen", screenTermcap, true},
      {"screen's name alone is tmux's too", nullptr, -1, "screen", nullptr, false},
      {"the variable set to 1", "1", -1, "xterm-256color", nullptr, true},
      {"the variable set to 0 overrides U8", "0", 1, "linux", nullptr, false},
      {"the variable empty counts as set", "", -1, "xterm", nullptr, true},
      {"the variable not a number counts as set", "yes", -1, "xterm", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ignoresLineDrawingInUtf8(c.variable, c.u8, c.term, c.termcap), c.ignores);
  }
}

}  // namespace
}  // namespace console
