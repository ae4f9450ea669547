// The SAUCE record that ANSI art files carry at their end: 128 bytes after an end-of-file
// mark (26), with an optional comment block ("COMNT" and lines of 64) between the two. Pure:
// bytes in, fields out, and fields in, bytes out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace output::sauce {

inline constexpr std::size_t kRecordSize = 128;
inline constexpr std::size_t kCommentLineSize = 64;
inline constexpr std::string_view kRecordId = "SAUCE";
inline constexpr std::string_view kVersion = "00";
inline constexpr std::string_view kCommentId = "COMNT";
inline constexpr std::size_t kMaxComments = 255;
inline constexpr char kEndOfFile = 26;
// The most a file's end can hold of it: the mark, a full comment block and the record.
inline constexpr std::size_t kMaxTrailer =
    1 + kCommentId.size() + kMaxComments * kCommentLineSize + kRecordSize;

// Data types, and the file types of character data.
inline constexpr std::uint8_t kCharacterData = 1;
inline constexpr std::uint8_t kAsciiFile = 0, kAnsiFile = 1;

// The record's fields. Text fields come without their padding (trailing blanks and zero
// bytes); they are padded with blanks again when written, tInfoS with zero bytes.
struct Record {
  std::string title;           // up to 35
  std::string author;          // up to 20
  std::string group;           // up to 20
  std::string date;            // CCYYMMDD
  std::uint32_t fileSize = 0;  // the data before the mark; 0 where unknown
  std::uint8_t dataType = 0;
  std::uint8_t fileType = 0;
  std::uint16_t tInfo1 = 0;  // character data: width in columns
  std::uint16_t tInfo2 = 0;  // character data: number of lines
  std::uint16_t tInfo3 = 0;
  std::uint16_t tInfo4 = 0;
  std::uint8_t comments = 0;  // lines in the comment block
  std::uint8_t flags = 0;
  std::string tInfoS;  // up to 22, such as a font name

  bool operator==(const Record&) const = default;
};

// The record in 128 bytes that begin "SAUCE00"; nothing for anything else.
std::optional<Record> parseRecord(std::string_view bytes);
// 128 bytes; longer texts are cut to their field.
std::string serializeRecord(const Record& record);

// "COMNT" and each line in 64 bytes, blank-padded (cut when longer).
std::string serializeComments(const std::vector<std::string>& lines);

// True when the record's tInfo2 counts lines: character data in a line-based file type.
bool countsLines(const Record& record);

// What the end of a file holds when it ends in a record.
struct Trailer {
  Record record;
  std::vector<std::string> comments;  // without padding; empty without a comment block
  std::uint64_t dataEnd = 0;          // where the data stops: the mark, or what follows it
  bool endOfFileMark = false;         // the mark stands at dataEnd
  std::string bytes;                  // everything from dataEnd on, as it stands
};

// The trailer of a file `fileLength` bytes long whose last bytes are `tail` (kMaxTrailer of
// them, or the whole file when shorter). A comment block counts only where the record's count
// says and its "COMNT" stands; without it the record stands alone.
std::optional<Trailer> findTrailer(std::string_view tail, std::uint64_t fileLength);

// The trailer's bytes with the record's FileSize and, where it counts lines, its tInfo2
// changed; every other byte as it was.
std::string updatedTrailer(const Trailer& trailer, std::uint32_t fileSize, std::uint16_t lines);

}  // namespace output::sauce
