// Reads the datafile's comma- and line-separated fields, one after another across line ends.
// It works over bytes in memory or refills from a file at its current position; every byte
// access is bounds-checked, so any input is safe to feed it.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace charset {

// No glyph row longer than the screen is wide could ever be drawn.
inline constexpr std::size_t kMaxFieldLength = 80;

enum class FieldStatus {
  ok,
  endOfFile,   // the input ended before the field began, or inside a quoted string
  notANumber,  // an integer field held something else
  outOfRange,  // an integer that does not fit 16 bits
  tooLong,     // a field of more than kMaxFieldLength characters
};

class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> bytes);
  explicit FieldReader(std::string_view bytes);
  // Reads from the file's current position on; the file must outlive the reader.
  explicit FieldReader(std::FILE* file);

  FieldReader(const FieldReader&) = delete;
  FieldReader& operator=(const FieldReader&) = delete;

  FieldStatus readInteger(std::int16_t& value);
  // The text stays valid until the next read.
  FieldStatus readString(std::string_view& text);

  // The characters the last field held (up to kMaxFieldLength), for error messages.
  std::string_view lastText() const { return {field_.data(), fieldLength_}; }

 private:
  static constexpr int kEnd = -1;

  // Which bytes end a run of field characters.
  enum class Stops { quote, comma, blank };

  int peek();
  void skip() { ++next_; }
  bool refill();
  void skipBlanks();
  void skipSeparator();
  // Keeps the bytes up to the next stop (or the end of the input); false when the field grows
  // past kMaxFieldLength.
  bool takeRun(Stops stops);

  std::FILE* file_ = nullptr;
  const std::uint8_t* next_ = nullptr;
  const std::uint8_t* end_ = nullptr;
  std::array<char, kMaxFieldLength> field_{};
  std::size_t fieldLength_ = 0;
  std::array<std::uint8_t, 4096> buffer_;
};

// What a failed read found, as the rest of a sentence after the field's name: ": the file ends
// early", " holds \"x\", not a number", ...
std::string fieldProblem(FieldStatus status, const FieldReader& reader);

}  // namespace charset
