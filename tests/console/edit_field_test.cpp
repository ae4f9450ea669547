// The line-edit field: buffer edits, ending keys, cursor placement and the two special modes.
#include "console/edit_field.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/console_fixture.h"

namespace {

using console::Key;
using testsupport::ConsoleTest;

constexpr int kRow = 10;

struct FieldCase {
  const char* name;
  std::string initial;
  int firstCol, lastCol, startCol;
  bool insertMode;
  std::vector<Key> keys;
  std::string result;
  int key;
  int endColumn;
};

Key ch(char c) {
  return Key::character(static_cast<std::uint8_t>(c));
}
Key ext(std::uint8_t s) {
  return Key::extended(s);
}

class EditFieldTest : public ConsoleTest {
 protected:
  console::EditResult run(const std::string& initial, int first, int last, int start,
                          const std::vector<Key>& script, const console::FieldRules& rules = {}) {
    for (Key k : script) backend.pushKey(k);
    con.placeCursor(kRow, start);
    return console::EditField(con, modes, initial, first, last, rules);
  }
};

TEST_F(EditFieldTest, Edits) {
  using namespace console::scan;
  // clang-format off
  const FieldCase cases[] = {
      {"one column: a character ends it", "", 20, 20, 20, false, {ch('q')}, "q", 'q', 21},
      {"one column: backspace ends it", "", 20, 20, 20, false, {ch(8)}, "", 8, 19},
      {"one column: left ends it", "", 20, 20, 20, false, {ext(left)}, "", -75, 20},
      {"one column: right ends it at lastCol", "", 20, 20, 20, false, {ext(right)}, "", -77, 20},
      {"text longer than the field is cut", "ABCDEFGH", 20, 24, 20, false, {ch(13)}, "ABCDE", 13, 20},
      {"End one past the last character", "AB  C", 20, 27, 20, false, {ext(end), ch(27)}, "AB  C", 27, 25},
      {"End at most the last position", "AB  C", 20, 24, 20, false, {ext(end), ch(27)}, "AB  C", 27, 24},
      {"End on an empty field", "", 20, 27, 24, false, {ext(end), ch(13)}, "", 13, 20},
      {"insert X at 1 of ABC, then C at 3 ends", "ABC", 20, 22, 20, true, {ch('X'), ext(right), ch('Z')}, "XAZ", 'Z', 23},
      {"overwrite backspace at 3", "ABC", 20, 22, 22, false, {ch(8), ch(13)}, "A C", 13, 21},
      {"insert backspace at 3 deletes", "ABC", 20, 22, 22, true, {ch(8), ch(13)}, "AC", 13, 21},
      {"del shifts left", "ABCD", 20, 25, 21, false, {ext(del), ch(13)}, "ACD", 13, 21},
      {"home then type", "ABC", 20, 25, 23, false, {ext(home), ch('Z'), ch(13)}, "ZBC", 13, 21},
      {"only trailing blanks are dropped", "  AB  ", 20, 29, 20, false, {ch(13)}, "  AB", 13, 20},
      {"start column clamped into the field", "ABC", 20, 22, 40, false, {ch('Z')}, "ABZ", 'Z', 23},
      {"tab ends the field with its code", "A", 20, 25, 20, false, {ch(9)}, "A", 9, 20},
      {"character 255 ends the field", "A", 20, 25, 20, false, {ch(static_cast<char>(255))}, "A", 255, 20},
      {"F5 ends it", "A", 20, 25, 21, false, {ext(f5)}, "A", -63, 21},
      {"up and down end it", "A", 20, 25, 20, false, {ext(down)}, "A", -80, 20},
      {"left at position 1 ends it", "A", 20, 25, 20, false, {ext(left)}, "A", -75, 20},
  };
  // clang-format on
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    modes.insertMode = c.insertMode;
    con.clearScreen();
    const auto result = run(c.initial, c.firstCol, c.lastCol, c.startCol, c.keys);
    EXPECT_EQ(result.text, c.result);
    EXPECT_EQ(result.key, c.key);
    EXPECT_EQ(con.cursorColumn(), c.endColumn);
    EXPECT_EQ(con.cursorRow(), kRow);
    EXPECT_FALSE(con.screen().cursor.visible);
    EXPECT_EQ(backend.keysLeft(), 0u);
  }
}

TEST_F(EditFieldTest, DrawsTheBufferOnItsRow) {
  con.clearScreen();
  run("AB", 30, 34, 30, {ch(' '), ch('Z'), ch(13)});
  EXPECT_EQ(cells(kRow, 30, 34), " Z   ");
}

TEST_F(EditFieldTest, TheCapitalsFilterTakesCapitalsAndBlanks) {
  const console::FieldRules capitals{.endKeys = {}, .filter = console::capitalsAndBlank};
  const auto result = run("", 20, 29, 20,
                          {
                              ch('a'),
                              ch('1'),
                              ch('-'),
                              ch(' '),
                              ch('b'),
                              ch(16),
                          },
                          capitals);
  EXPECT_EQ(result.text, "A B");
  EXPECT_EQ(result.key, 16);  // Ctrl-P keeps its own code
  const auto alt = run("", 20, 29, 20, {ext(console::scan::altX)}, capitals);
  EXPECT_EQ(alt.key, -45);
  EXPECT_EQ(run("", 20, 20, 20, {ch('z')}, capitals).key, 'Z');  // the key as it was taken
}

TEST_F(EditFieldTest, ShortcutsEndTheFieldAsEnter) {
  const console::FieldRules lines{.endKeys = {},
                                  .firstShortcut = console::scan::altDigit(1),
                                  .lastShortcut = console::scan::altDigit(7)};
  auto result = run("", 37, 37, 37, {ext(console::scan::altDigit(3))}, lines);
  EXPECT_EQ(result.key, 13);
  EXPECT_EQ(result.shortcut, 3);
  result = run("", 37, 37, 37, {ext(console::scan::altDigit(8))}, lines);
  EXPECT_EQ(result.key, -127);
  EXPECT_EQ(result.shortcut, 0);
  result = run("", 37, 37, 37, {ext(console::scan::altDigit(3))});
  EXPECT_EQ(result.key, -122);
  EXPECT_EQ(result.shortcut, 0);
}

// A key that is no end key is passed over: the field goes on from where the key left it,
// as it would when opened again on the same text.
TEST_F(EditFieldTest, OnlyTheEndKeysEndIt) {
  using namespace console::scan;
  static constexpr int kEnterOrEsc[] = {13, 27};
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::string result;
    int key;
    int endColumn;
  };
  const Case cases[] = {
      {"keys of no use are passed over",
       {ext(f5), ch(9), ext(down), ch('Q'), ch(13)},
       "QBC",
       13,
       21},
      {"backspace in column one stays there", {ch(8), ch(8), ch('Q'), ch(27)}, "QBC", 27, 21},
      {"typing past the end goes on in the last column",
       {ext(end), ch('D'), ch('E'), ch('F'), ch(13)},
       "ABCF",
       13,
       23},
      {"right past the end stays in the last column",
       {ext(right), ext(right), ext(right), ext(right), ch('Q'), ch(13)},
       "ABCQ",
       13,
       23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    con.clearScreen();
    const auto result = run("ABC", 20, 23, 20, c.keys, {.endKeys = kEnterOrEsc});
    EXPECT_EQ(result.text, c.result);
    EXPECT_EQ(result.key, c.key);
    EXPECT_EQ(con.cursorColumn(), c.endColumn);
    EXPECT_EQ(backend.keysLeft(), 0u);
    EXPECT_EQ(cells(kRow, 20, 23), c.result + std::string(4 - c.result.size(), ' '));
  }
}

TEST(EditFieldShapes, FollowTheDisplaysBottomLine) {
  // A monochrome display has its cursor on scan lines up to 12, a colour one up to 7.
  for (const int bottom : {7, 12}) {
    SCOPED_TRACE(bottom);
    testsupport::MemoryBackend backend({bottom == 12, bottom});
    console::Console con(backend);
    console::EditModes modes;
    backend.recordWaits = true;
    backend.pushKey(ext(console::scan::ins));
    backend.pushKey(ch(13));
    console::EditField(con, modes, "", 20, 25);
    ASSERT_EQ(backend.waits.size(), 2u);
    EXPECT_EQ(backend.waits[0].cursor.startLine, bottom - 1);
    EXPECT_EQ(backend.waits[1].cursor.startLine, bottom / 2);
    EXPECT_EQ(backend.waits[1].cursor.stopLine, bottom);
  }
}

TEST_F(EditFieldTest, InsertModeOutlivesTheFieldAndShapesFollowIt) {
  run("", 20, 25, 20, {ext(console::scan::ins), ch(13)});
  EXPECT_TRUE(modes.insertMode);
  EXPECT_EQ(con.screen().cursor.startLine, 6);  // back to the overwrite shape at the end
  backend.pushKey(ext(console::scan::ins));
  backend.recordWaits = true;
  backend.pushKey(ch(13));
  con.placeCursor(kRow, 20);
  const auto result = console::EditField(con, modes, "ABC", 20, 25);
  EXPECT_EQ(result.text, "ABC");
  EXPECT_FALSE(modes.insertMode);
  ASSERT_EQ(backend.waits.size(), 2u);
  EXPECT_EQ(backend.waits[0].cursor.startLine, 6);  // a field starts in the overwrite shape
  EXPECT_TRUE(backend.waits[0].cursor.visible);
}

}  // namespace
