#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "console/frame_writer.h"
#include "frame_writer_test_support.h"

namespace console {
namespace {

using namespace frame_writer_testing;

TEST(RepeatProbe, TheAnswerIsTakenOutOfTheKeys) {
  struct ProbeCase {
    const char* name;
    std::string input;
    std::optional<bool> repeats;
    std::string left;
  };
  const ProbeCase cases[] = {
      {"xterm: the cursor went to column 3", "\033[1;3R", true, ""},
      {"tmux: column 2", "a\033[12;2Rb", false, "ab"},
      {"keys only", "\033[Ax", std::nullopt, "\033[Ax"},
      {"not complete yet", "\033[1;3", std::nullopt, "\033[1;3"},
  };
  EXPECT_EQ(repeatProbe(), "\r" + kLine + "\033[1b\033[6n");
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string input = c.input;
    EXPECT_EQ(takeRepeatAnswer(input), c.repeats);
    EXPECT_EQ(input, c.left);
  }
}

TEST(RepeatProbe, TheStartOfAnAnswerIsHeldBackAndNothingElse) {
  struct HoldCase {
    const char* name;
    std::string input;
    std::size_t held;
  };
  const HoldCase cases[] = {
      {"a lone Esc may start one", "ab\033", 1},
      {"half an answer", "x\033[12;", 5},
      {"an arrow key is complete", "\033[A", 0},
      {"Alt-x is no answer", "\033x", 0},
      {"plain keys", "abc", 0},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(unfinishedReport(c.input), c.held);
  }
}

}  // namespace
}  // namespace console
