// An outside ANSI-art renderer reads our .ANS files as rows of 80 columns.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "output/writer.h"
#include "output_test_support.h"

namespace {

namespace fs = std::filesystem;

bool ansiloveInstalled() {
  return std::system("command -v ansilove >/dev/null 2>&1") == 0;
}

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

class AnsiloveTest : public output_testing::OutputTest {};

TEST_F(AnsiloveTest, ReadsTheWrittenFileAsRowsOfEightyColumns) {
  if (!ansiloveInstalled()) GTEST_SKIP() << "ansilove is not installed (apt-get install ansilove)";
  struct Case {
    const char* name;
    const char* script;
    std::uint32_t rows;
  };
  // Nine picture rows and the line holding one blank. A renderer that wraps at column 80
  // starts a new row after each full picture row, so the reset line's own line end leaves
  // one empty row, and the colour line before the picture another.
  const Case cases[] = {
      {"with colours", "T\rart\r", 1 + 9 + 1 + 1},
      {"without colours",
       "T\x1b"
       "plain\r",
       9 + 1},
  };
  setText({"AB", "CD", "EF"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    workingFile.name.clear();
    workingFile.lastWriteExtension.clear();
    keys(c.script);
    writeText();
    ASSERT_EQ(kept, state::KeepMenuScreen::redraw);
    ASSERT_EQ(
        std::system(("ansilove -q -o out.png " + workingFile.name + " >/dev/null 2>&1").c_str()),
        0);
    const std::string png = output_testing::readBytes("out.png");
    ASSERT_GE(png.size(), 24u);
    ASSERT_EQ(png.substr(12, 4), "IHDR");
    const std::uint32_t width = bigEndian(png, 16);
    const std::uint32_t height = bigEndian(png, 20);
    EXPECT_TRUE(width == 80 * 8 || width == 80 * 9) << width;
    EXPECT_EQ(height, c.rows * 16);
    fs::remove("out.png");
  }
}

}  // namespace
