// A band's rows on their canvas: painting over, the edges, and a row read back and left blank.
#include "charset/band_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Rows and columns count from 1; a column of 0 or less lies left of the canvas.
struct Paint {
  int row;
  std::int64_t column;
  std::string text;
};

TEST(BandRows, GlyphRowsPaintOverWhatLiesThereAndLoseWhatFallsOutside) {
  // Painted from column 1, X lands exactly on the last column, and Y and Z fall past it.
  const std::string wide = std::string(charset::kBandColumns - 1, ' ') + "XYZ";
  struct Case {
    const char* name;
    std::vector<Paint> paints;
    std::string row1;
  };
  // The text is clipped letter by letter: ABCD painted at -1 puts A at -1, B at 0 and C at 1, so
  // CD is left.
  const Case cases[] = {
      {"a row as it stands, control codes too", {{1, 3, "A\a\tB"}}, "  A\a\tB"},
      {"later over earlier, blanks too", {{1, 1, "AAAAA"}, {1, 2, "B C"}}, "AB CA"},
      {"left of column 1 is lost", {{1, -1, "ABCD"}}, "CD"},
      {"all of it left of column 1", {{1, -3, "ABC"}}, ""},
      {"right of the last column is lost",
       {{1, 1, wide}},
       std::string(charset::kBandColumns - 1, ' ') + "X"},
      {"past the last column, nothing", {{1, charset::kBandColumns + 1, "A"}}, ""},
      {"trailing blanks go", {{1, 1, "A   "}}, "A"},
      {"rows outside the band are lost", {{0, 1, "A"}, {charset::kBandRows + 1, 1, "B"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    charset::BandRows rows;
    // Paints go on in the order listed, which the case of later over earlier depends on.
    for (const Paint& p : c.paints) rows.paint(p.row, p.column, p.text);
    EXPECT_EQ(std::string(rows.take(1)), c.row1);
    EXPECT_EQ(std::string(rows.take(1)), "") << "a row taken is blank again";
  }
}

TEST(BandRows, EachRowIsItsOwnAndTheLastRowCounts) {
  charset::BandRows rows;
  rows.paint(1, 1, "top");
  // kBandRows is itself a valid row, and a row can be taken before those above it without
  // disturbing them.
  rows.paint(charset::kBandRows, 2, "bottom");
  EXPECT_EQ(std::string(rows.take(charset::kBandRows)), " bottom");
  EXPECT_EQ(std::string(rows.take(1)), "top");
  rows.paint(1, 1, "again");
  EXPECT_EQ(std::string(rows.take(1)), "again");
}

}  // namespace
