// Messages show control characters from outside as escapes.
#include "cli/message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Message, ControlCharactersAreShownEscaped) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"plain -f 99", "plain -f 99"},
      {"\x1b]0;pwn\a", "\\e]0;pwn\\x07"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {std::string("nul\0del\x7f", 8), "nul\\x00del\\x7f"},
      {"\xc2\x9b"
       "2J and \xc2\x85",
       "\\xc2\\x9b2J and \\xc2\\x85"},  // C1: CSI, NEL
      {"\x9b"
       "2J",
       "\\x9b2J"},  // no UTF-8
      {"caf\xc3\xa9 \xe2\x95\x90 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x95\x90 \xf0\x9f\x98\x80"},
      {"cut \xe2\x95", "cut \\xe2\\x95"},
      {"\xc2\xa0 no break", "\xc2\xa0 no break"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(cli::escapeControls(c.text), c.shown);
  }
}

}  // namespace
