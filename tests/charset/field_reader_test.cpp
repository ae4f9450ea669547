#include "charset/field_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using charset::FieldReader;
using charset::FieldStatus;

// Reads `kinds` ('I' integer, 'S' string) in turn; each result is the value, or "!" and the
// failure.
std::vector<std::string> readAll(FieldReader& reader, const std::string& kinds) {
  std::vector<std::string> results;
  for (char kind : kinds) {
    FieldStatus status;
    std::string value;
    if (kind == 'I') {
      std::int16_t number = 0;
      status = reader.readInteger(number);
      value = std::to_string(number);
    } else {
      std::string_view text;
      status = reader.readString(text);
      value = std::string(text);
    }
    switch (status) {
      case FieldStatus::ok:
        results.push_back(value);
        break;
      case FieldStatus::endOfFile:
        results.push_back("!end");
        break;
      case FieldStatus::notANumber:
        results.push_back("!nan");
        break;
      case FieldStatus::outOfRange:
        results.push_back("!range");
        break;
      case FieldStatus::tooLong:
        // A field too long keeps its first 80 bytes, in memory and from a file alike.
        results.push_back("!long " + std::string(reader.lastText()));
        break;
    }
  }
  return results;
}

struct FieldCase {
  const char* name;
  std::string input;
  std::string kinds;
  std::vector<std::string> expected;
};

const std::vector<FieldCase>& fieldCases() {
  static const std::vector<FieldCase> cases = {
      {"integers joined by commas", "12,34,-5\r\n", "III", {"12", "34", "-5"}},
      {"blanks around integers", "  7 ,  8  \r\n9", "III", {"7", "8", "9"}},
      {"integers one to a line", "1\r\n2\n3\r4", "IIII", {"1", "2", "3", "4"}},
      {"an integer ends at a blank", "12 34", "II", {"12", "34"}},
      {"quoted string keeps blanks and commas", "\"  a,b \",x\r\n", "SS", {"  a,b ", "x"}},
      {"unquoted string keeps inner blanks", "a b  c  ,d\r\n", "SS", {"a b  c", "d"}},
      {"leading blanks are skipped", "    ab\r\n", "S", {"ab"}},
      {"empty field between commas", ",x", "SS", {"", "x"}},
      {"quoted row then advance across the line end",
       "\"   \",\"x \",5\r\n\" y\",6\r\n",
       "SSISI",
       {"   ", "x ", "5", " y", "6"}},
      {"the separator line", "\x01\r\n 5,6", "SII", {"\x01", "5", "6"}},
      {"code-page bytes pass through", "\xdb\xdf\xdc,\xb0", "SS", {"\xdb\xdf\xdc", "\xb0"}},
      {"16-bit limits", "32767,-32768", "II", {"32767", "-32768"}},
      {"one past the top", "32768", "I", {"!range"}},
      {"one past the bottom", "-32769", "I", {"!range"}},
      {"far too many digits", "123456789012345678901234567890", "I", {"!range"}},
      {"letters in an integer", "1x,2", "I", {"!nan"}},
      {"a quoted integer", "\"5\"", "I", {"!nan"}},
      {"a minus sign alone", "-,3", "I", {"!nan"}},
      {"a minus sign inside", "3-4", "I", {"!nan"}},
      {"an empty line where an integer belongs", "\r\n7", "I", {"!nan"}},
      {"the file ends before an integer", "5", "II", {"5", "!end"}},
      {"the file ends before a string", "a\r\n   ", "SS", {"a", "!end"}},
      {"the file ends inside quotes", "\"abc", "S", {"!end"}},
      {"an empty file", "", "I", {"!end"}},
      {"the last field may end the file", "x,9", "SI", {"x", "9"}},
      {"a row of 80", std::string(80, 'x'), "S", {std::string(80, 'x')}},
      {"a row of 81", std::string(81, 'x'), "S", {"!long " + std::string(80, 'x')}},
      {"a quoted row of 81",
       "\"" + std::string(81, ' ') + "\"",
       "S",
       {"!long " + std::string(80, ' ')}},
      {"a row of 100 across the file's read-ahead",
       std::string(4056, ' ') + std::string(100, 'a'),
       "S",
       {"!long " + std::string(80, 'a')}},
      {"a field across the read-ahead block",
       std::string(4094, ' ') + "123,45",
       "II",
       {"123", "45"}},
  };
  return cases;
}

TEST(FieldReaderTest, ReadsFieldsFromMemory) {
  for (const FieldCase& c : fieldCases()) {
    SCOPED_TRACE(c.name);
    FieldReader reader(std::string_view(c.input));
    EXPECT_EQ(readAll(reader, c.kinds), c.expected);
  }
}

TEST(FieldReaderTest, ReadsTheSameFieldsFromAFile) {
  for (const FieldCase& c : fieldCases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    ASSERT_TRUE(file);
    std::fwrite(c.input.data(), 1, c.input.size(), file.get());
    std::rewind(file.get());
    FieldReader reader(file.get());
    EXPECT_EQ(readAll(reader, c.kinds), c.expected);
  }
}

TEST(FieldReaderTest, NamesTheTextOfAFailedInteger) {
  FieldReader reader(std::string_view("12a,3"));
  std::int16_t value = 0;
  EXPECT_EQ(reader.readInteger(value), FieldStatus::notANumber);
  EXPECT_EQ(reader.lastText(), "12a");
}

}  // namespace
