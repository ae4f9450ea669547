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
  records[45] =
      testRecord({.setNumber = 46, .glyphHeight = 7, .rowPresent = {1, 1, 1, 1, 1, 1, 1}});
  // Height 8 is no height the glyph table can take: the header alone is read.
  records[47] = "48,8,9,3,4,1,1,1,1,1,1,1,1,3,9,3,4\r\nnot,glyphs";
  open(fontkit::layOutDatafile(records));

  load(46);
  load(47);
  EXPECT_EQ(datafile.characterSet.glyphHeight, 3);
  for (int row = 1; row <= 7; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(rowOf(1, row), testsupport::letterRow('A', row <= 3 ? 47 : 46, row));
  }

  load(48);
  EXPECT_EQ(datafile.characterSet.setNumber, 48);
  EXPECT_EQ(datafile.characterSet.glyphHeight, 8);
  EXPECT_EQ(datafile.characterSet.rowPresent(7), 1);
  EXPECT_EQ(rowOf(1, 1), testsupport::letterRow('A', 47, 1));
  EXPECT_EQ(rowOf(1, 4), testsupport::letterRow('A', 46, 4));
}

// A value the program would use as an index or a length, or a record it cannot read, fails
// the load; the set in memory stays as it was.
TEST_F(LoaderTest, RefusesValuesOutsideTheirRange) {
  const std::string glyphs =
      testRecord({.setNumber = 12}).substr(testRecord({.setNumber = 12}).find('\n') + 1);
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
