#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset/datafile.h"
#include "charset/set_offsets.h"
#include "fontkit/datafile_writer.h"
#include "support/set_shape.h"
#include "support/temp_folder.h"

namespace {

using testsupport::SetShape;
using testsupport::TempFolder;
using testsupport::testRecord;
using testsupport::testRecords;

class LoaderTest : public ::testing::Test {
 protected:
  TempFolder folder;
  charset::Datafile datafile;

  void open(const std::string& bytes) {
    datafile.path = folder.write("$SETDATA", bytes);
    charset::openDatafile(datafile);
  }
  void load(int set) {
    datafile.currentSet = set;
    charset::loadCharacterSet(datafile);
  }
  const std::string& rowOf(int glyph, int row) const {
    return datafile.characterSet.glyphs(glyph).rows(row);
  }
};

TEST_F(LoaderTest, LoadsEachSetFromItsPosition) {
  const std::string bytes = fontkit::layOutDatafile(testRecords());
  EXPECT_EQ(bytes[0], '\x01');  // set 1's separator is the first byte, its record at 5
  EXPECT_EQ(bytes.substr(1, 3), "\r\n ");
  open(bytes);
  for (int set : {1, 3, 12, 46, 54, 2}) {
    SCOPED_TRACE("set " + std::to_string(set));
    load(set);
    EXPECT_TRUE(
        fontkit::sameSet(datafile.characterSet, testsupport::testSource({.setNumber = set}).set));
    EXPECT_EQ(rowOf(1, 1), testsupport::letterRow('A', set, 1));
    EXPECT_EQ(rowOf(26, 3), testsupport::letterRow('Z', set, 3));
    EXPECT_EQ(rowOf(27, 2), "    ");
    EXPECT_EQ(datafile.characterSet.glyphs(27).advance, 4);
  }
}

TEST_F(LoaderTest, FillerBetweenRecordsIsNeverRead) {
  std::string bytes = fontkit::layOutDatafile(testRecords());
  // Fill the room after set 1's record up to set 2's separator with junk.
  const std::size_t end = charset::setPosition(1) - 1 + testRecord({.setNumber = 1}).size();
  const std::size_t separator = charset::setPosition(2) - charset::kSeparatorDistance - 1;
  for (std::size_t i = end; i < separator; ++i) bytes[i] = "x,\"9\r\n"[i % 6];
  open(bytes);
  load(1);
  EXPECT_TRUE(
      fontkit::sameSet(datafile.characterSet, testsupport::testSource({.setNumber = 1}).set));
  load(2);
  EXPECT_TRUE(
      fontkit::sameSet(datafile.characterSet, testsupport::testSource({.setNumber = 2}).set));
}

TEST_F(LoaderTest, RowsAboveTheHeightKeepWhatTheEarlierSetStored) {
  std::vector<std::string> records = testRecords();
  records[45] = testRecord({.setNumber = 46,
                            .glyphHeight = 7,
                            .maxLinesPerScreen = 3,
                            .lineAdvance = 8,
                            .rowPresent = {1, 1, 1, 1, 1, 1, 1},
                            .sampleRows = 2,
                            .sampleColumns = 13});
  open(fontkit::layOutDatafile(records));

  load(46);
  load(47);
  EXPECT_EQ(datafile.characterSet.glyphHeight, 3);
  for (int row = 1; row <= 7; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(rowOf(1, row), testsupport::letterRow('A', row <= 3 ? 47 : 46, row));
  }
}

// A value the program would use as an index or a length, a value no screen can draw, or a
// record it cannot read, fails the load; the set in memory stays as it was.
TEST_F(LoaderTest, RefusesValuesOutsideTheirRange) {
  const std::string glyphs =
      testRecord({.setNumber = 12}).substr(testRecord({.setNumber = 12}).find('\n') + 1);
  // The glyphs with glyph `glyph`'s advance (each glyph is one line) written as `advance`.
  const auto withAdvance = [&](int glyph, const std::string& advance) {
    std::string changed = glyphs;
    std::size_t end = 0;
    for (int g = 0; g < glyph; ++g) end = changed.find("\r\n", end) + 2;
    const std::size_t comma = changed.rfind(',', end - 3);
    return changed.replace(comma + 1, end - 3 - comma, advance);
  };
  struct Case {
    const char* name;
    int set;
    std::string record;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"too many lines", 12, "12,3,9,9,4,1,1,1,1,0,0,0,0,3,9,3,4\r\n" + glyphs,
       "set 12: field maxLinesPerScreen holds 9, outside 1-7"},
      {"no lines", 12, "12,3,9,0,4,1,1,1,1,0,0,0,0,3,9,3,4\r\n" + glyphs,
       "set 12: field maxLinesPerScreen holds 0, outside 1-7"},
      {"a negative line length", 12, "12,3,-1,3,4,1,1,1,1,0,0,0,0,3,9,3,4\r\n" + glyphs,
       "set 12: field maxCharsPerLine holds -1, below 0"},
      {"more than 16 bits", 12, "12,3,9,3,40000,1,1,1,1,0,0,0,0,3,9,3,4\r\n" + glyphs,
       "set 12: field lineAdvance holds 40000, which does not fit 16 bits"},
      {"not a number", 12, "12,3,9,3,4,1,1,1,1,0,0,0,0,3,x9,3,4\r\n" + glyphs,
       "set 12: field sampleColumns holds \"x9\", not a number"},
      {"a glyph row wider than the screen", 12,
       "12,3,9,3,4,1,1,1,1,0,0,0,0,3,9,3,4\r\n" + std::string(81, '#') + ",x,x,4\r\n",
       "set 12: field glyph A row 1 is longer than 80 characters"},
      {"glyphHeight 8", 12, "12,8,9,3,4,1,1,1,1,0,0,0,0,3,9,3,4\r\n" + glyphs,
       "set 12: field glyphHeight holds 8, outside 3-7"},
      {"glyphHeight 0", 12, "12,0,9,3,4,1,1,1,1,0,0,0,0,3,9,3,4\r\n" + glyphs,
       "set 12: field glyphHeight holds 0, outside 3-7"},
      {"an advance no line can start with", 12,
       "12,3,9,3,4,1,1,1,1,0,0,0,0,3,9,3,4\r\n" + withAdvance(2, "80"),
       "set 12: field glyph B advance holds 80: with its row 1 of 4 it needs 86 columns to start "
       "a line, the screen has 80"},
      {"a negative advance", 12, "12,3,9,3,4,1,1,1,1,0,0,0,0,3,9,3,4\r\n" + withAdvance(27, "-1"),
       "set 12: field glyph 27 advance holds -1, below 0"},
      {"a charSpacing that steps back", 12, "12,3,9,3,4,-5,1,1,1,0,0,0,0,3,9,3,4\r\n" + glyphs,
       "set 12: field glyph A advance holds 4: with charSpacing -5 the glyph after it starts "
       "further left"},
      {"a row drawn above the height", 12, "12,3,9,3,4,1,1,1,1,1,0,0,0,3,9,3,4\r\n" + glyphs,
       "set 12: field rowPresent 4 marks a row above glyphHeight 3"},
      {"a sample grid wider than its area", 12, "12,3,9,3,4,1,1,1,1,0,0,0,0,1,26,3,4\r\n" + glyphs,
       "set 12: field sampleColumns holds 26 of 1 rows: sample letter N row 1 falls at row 2, "
       "columns 77-80, outside rows 2-23 and columns 12-79"},
      {"lines below the screen", 12, "12,3,9,7,4,1,1,1,1,0,0,0,0,3,9,3,4\r\n" + glyphs,
       "set 12: field lineAdvance holds 4: line 7 of 7 falls on rows 25-27, outside rows 1-25"},
      {"lines above the screen", 12, "12,3,9,3,-1,1,1,1,1,0,0,0,0,1,9,3,4\r\n" + glyphs,
       "set 12: field lineAdvance holds -1: line 2 of 3 falls on rows 0-2, outside rows 1-25"},
      {"a bad advance", 12, "12,3,9,3,4,1,1,1,1,0,0,0,0,3,9,3,4\r\na,b,c,d\r\n",
       "set 12: field glyph A advance holds \"d\", not a number"},
      {"the file ends in the glyphs", 54, testRecord({.setNumber = 54}).substr(0, 300),
       "set 54: field glyph O advance: the file ends early"},
      {"the file ends in the header", 54, "54,3,9",
       "set 54: field maxLinesPerScreen: the file ends early"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> records = testRecords();
    records[static_cast<std::size_t>(c.set - 1)] = c.record;
    open(fontkit::layOutDatafile(records));
    load(1);
    datafile.currentSet = c.set;
    try {
      charset::loadCharacterSet(datafile);
      ADD_FAILURE() << "loaded without complaint";
    } catch (const charset::DatafileError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
    EXPECT_TRUE(
        fontkit::sameSet(datafile.characterSet, testsupport::testSource({.setNumber = 1}).set));
  }
}

TEST_F(LoaderTest, AChannelThatIsNotOpenFailsTheLoad) {
  datafile.path = (folder.path() / "missing").string();
  EXPECT_THROW(charset::openDatafile(datafile), charset::DatafileError);
  EXPECT_FALSE(datafile.channel);
  EXPECT_THROW(load(1), charset::DatafileError);

  open(fontkit::layOutDatafile(testRecords()));
  load(1);
  charset::closeDatafile(datafile);
  EXPECT_FALSE(datafile.channel);
  EXPECT_THROW(load(1), charset::DatafileError);
}

}  // namespace
