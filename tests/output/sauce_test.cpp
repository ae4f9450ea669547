// The SAUCE record's bytes and fields, and the trailer at a file's end.
#include "output/sauce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace output::sauce;

// The comment count is 1 though no comment block comes with the record, so tests that build a
// whole file from it set the count first.
Record sample() {
  Record record;
  record.title = "Big Letters";
  record.author = "Someone";
  record.group = "A Group";
  record.date = "20270104";
  // Its two low bytes differ, so a swapped byte order would show: it is stored as 1a 08 00 00.
  record.fileSize = 0x081A;
  record.dataType = kCharacterData;
  record.fileType = kAnsiFile;
  record.tInfo1 = 80;
  record.tInfo2 = 26;
  record.comments = 1;
  record.flags = 1;
  record.tInfoS = "IBM VGA";
  return record;
}

TEST(Sauce, TheRecordsFieldsStandWhereTheFormatPutsThem) {
  const std::string bytes = serializeRecord(sample());
  ASSERT_EQ(bytes.size(), kRecordSize);
  EXPECT_EQ(bytes.substr(0, 7), "SAUCE00");
  // Text fields are filled up with spaces, here 11 + 24 = 35 bytes, but tInfoS below with zero
  // bytes, 7 + 15 = 22.
  EXPECT_EQ(bytes.substr(7, 35), "Big Letters" + std::string(24, ' '));
  EXPECT_EQ(bytes.substr(42, 7), "Someone");
  EXPECT_EQ(bytes.substr(82, 8), "20270104");
  EXPECT_EQ(bytes.substr(90, 4), std::string("\x1a\x08\0\0", 4));  // little-endian
  EXPECT_EQ(bytes[94], 1);
  EXPECT_EQ(bytes[95], 1);
  EXPECT_EQ(bytes.substr(96, 4), std::string("\x50\0\x1a\0", 4));
  EXPECT_EQ(bytes[104], 1);
  EXPECT_EQ(bytes.substr(106, 22), "IBM VGA" + std::string(15, '\0'));
  // Equal only because parsing takes the padding off again; this also covers the fields not looked
  // at by position, such as the flags.
  EXPECT_EQ(parseRecord(bytes), sample());
  // Text longer than its field is cut to it.
  Record longTitle = sample();
  longTitle.title = std::string(50, 't');
  EXPECT_EQ(parseRecord(serializeRecord(longTitle))->title, std::string(35, 't'));
}

TEST(Sauce, OnlyA128ByteRecordOfVersion00IsOne) {
  const std::string bytes = serializeRecord(sample());
  // Each variant spoils one thing in a valid record: a byte too few, a byte too many, the version,
  // the name.
  EXPECT_FALSE(parseRecord(bytes.substr(0, 127)));
  EXPECT_FALSE(parseRecord(bytes + " "));
  EXPECT_FALSE(parseRecord("SAUCE01" + bytes.substr(7)));
  EXPECT_FALSE(parseRecord("SAUCY00" + bytes.substr(7)));
}

TEST(Sauce, TheTrailerIsFoundWithItsMarkAndComments) {
  Record alone = sample();
  alone.comments = 0;
  const std::string data = "art\r\n";
  const std::string comments = serializeComments({"first", "second"});
  Record withTwo = sample();
  withTwo.comments = 2;
  struct Case {
    const char* name;
    std::string file;
    bool found;
    // Where the art stops and the trailer starts. A mark belongs to the trailer, so "art\r\n"
    // gives 5 with or without one.
    std::size_t dataEnd;
    bool mark;
    std::vector<std::string> comments;
  };
  const std::vector<Case> cases = {
      {"record after the mark", data + "\x1a" + serializeRecord(alone), true, 5, true, {}},
      {"record without a mark", data + serializeRecord(alone), true, 5, false, {}},
      {"comments between mark and record",
       data + "\x1a" + comments + serializeRecord(withTwo),
       true,
       5,
       true,
       {"first", "second"}},
      // The count says two lines, but no block stands there: the record alone.
      {"a count without its block", data + "\x1a" + serializeRecord(withTwo), true, 5, true, {}},
      {"the record alone", serializeRecord(alone), true, 0, false, {}},
      {"no record", data + "\x1a" + std::string(128, 'x'), false, 0, false, {}},
      {"shorter than a record", "\x1aSAUCE00", false, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Trailer> trailer = findTrailer(c.file, c.file.size());
    ASSERT_EQ(trailer.has_value(), c.found);
    if (!trailer) continue;
    EXPECT_EQ(trailer->dataEnd, c.dataEnd);
    EXPECT_EQ(trailer->endOfFileMark, c.mark);
    EXPECT_EQ(trailer->comments, c.comments);
    EXPECT_EQ(trailer->bytes, c.file.substr(c.dataEnd));
  }
  // Read from the file's last bytes only: positions count from the file's start.
  const std::string big = std::string(40000, 'a') + "\x1a" + serializeRecord(alone);
  // The file has 40000 + 1 + 128 = 40129 bytes, and the full size goes along with the tail so that
  // dataEnd can be given for the whole file. The file must be at least kMaxTrailer long, or the
  // subtraction wraps and substr throws.
  const std::optional<Trailer> tail =
      findTrailer(std::string_view(big).substr(big.size() - kMaxTrailer), big.size());
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->dataEnd, 40000u);
}

TEST(Sauce, AnUpdatedTrailerChangesTheSizeAndALineCountOnly) {
  Record record = sample();
  record.comments = 0;
  Trailer trailer = *findTrailer("art" + std::string("\x1a") + serializeRecord(record), 132);
  const std::string updated = updatedTrailer(trailer, 1000, 40);
  std::string expected = trailer.bytes;
  // The 1 skips the mark; the size stands at 90 in the record and tInfo2 at 98. 1000 is 0x3e8,
  // stored as e8 03 00 00, and 40 is 0x28. All other bytes come from the old trailer, so a change
  // anywhere else fails.
  expected.replace(1 + 90, 4, std::string("\xe8\x03\0\0", 4));
  expected.replace(1 + 98, 2, std::string("\x28\0", 2));
  EXPECT_EQ(updated, expected);
  // A count of 0 is none, and binary data counts no lines: both stay as they were.
  for (auto change : {+[](Record& r) { r.tInfo2 = 0; }, +[](Record& r) { r.dataType = 5; }}) {
    Record other = sample();
    other.comments = 0;
    // The + before each lambda makes it a plain function pointer, which gives both the one type
    // the loop's list needs.
    change(other);
    const Trailer t = *findTrailer("\x1a" + serializeRecord(other), 129);
    // substr(1) drops the mark, since parseRecord takes exactly 128 bytes. The 40 passed in must
    // not show: tInfo2 stays 0 in the first round and 26 in the second, while the size still
    // becomes 7.
    EXPECT_EQ(parseRecord(updatedTrailer(t, 7, 40).substr(1))->tInfo2, other.tInfo2);
    EXPECT_EQ(parseRecord(updatedTrailer(t, 7, 40).substr(1))->fileSize, 7u);
  }
}

}  // namespace
