// The SAUCE record that ANSI-art tools read at the end of a file: 128 bytes after an
// end-of-file byte (0x1A), with an optional comment block of 64-byte lines before it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace output {

inline constexpr std::size_t kSauceRecordSize = 128;
inline constexpr std::size_t kSauceCommentLine = 64;
inline constexpr char kEndOfFile = 0x1A;

struct SauceRecord {
  std::string title;           // up to 35 bytes of code page 437
  std::string author;          // up to 20
  std::string group;           // up to 20
  std::string date;            // CCYYMMDD
  std::uint32_t fileSize = 0;  // the bytes before the end-of-file byte
  std::uint8_t dataType = 1;   // 1: character
  std::uint8_t fileType = 1;   // 1: ANSi (with dataType 1)
  std::uint16_t width = 80;    // TInfo1
  std::uint16_t lines = 0;     // TInfo2
  std::uint16_t info3 = 0;
  std::uint16_t info4 = 0;
  std::uint8_t comments = 0;  // lines of the comment block
  std::uint8_t flags = 0;     // bit 0: iCE colours
  std::string font;           // TInfoS, up to 22 bytes
};

// The 128 bytes of a record; texts cut to their fields, title, author and group padded with
// blanks, the font name with NULs.
std::string sauceBytes(const SauceRecord& record);

// A record from its 128 bytes; nothing when they do not begin "SAUCE00".
std::optional<SauceRecord> parseSauce(std::string_view bytes);

// A file's record and where its content ends: before the comment block (when "COMNT" stands
// where the record says) and before the end-of-file byte just ahead of them.
struct SauceTail {
  std::optional<SauceRecord> record;
  std::uint64_t contentEnd = 0;  // the whole file when it has no record
};

// `read(offset, count)` gives the file's bytes there (fewer at its end).
SauceTail findSauce(std::uint64_t fileSize,
                    const std::function<std::string(std::uint64_t, std::size_t)>& read);

// Counts the rows that ANSI bytes fill on a screen of `width` columns, as a viewer draws
// them: a character in the last column wraps at once; escape sequences take no room.
class AnsiRowCounter {
 public:
  explicit AnsiRowCounter(int width = 80) : width_(width) {}
  void feed(std::string_view bytes);
  // The rows up to the last one that holds a character.
  std::uint64_t rows() const { return rows_; }

 private:
  enum class State { text, escape, csi };
  int width_;
  State state_ = State::text;
  int column_ = 0;
  std::uint64_t row_ = 0;
  std::uint64_t rows_ = 0;
};

}  // namespace output
