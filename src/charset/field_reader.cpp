#include "charset/field_reader.h"

namespace charset {
namespace {

constexpr int kBlank = ' ';
constexpr int kComma = ',';
constexpr int kQuote = '"';
constexpr int kCr = '\r';
constexpr int kLf = '\n';

bool isLineEnd(int byte) {
  return byte == kCr || byte == kLf;
}

}  // namespace

FieldReader::FieldReader(std::span<const std::uint8_t> bytes)
    : next_(bytes.data()), end_(bytes.data() + bytes.size()) {}

FieldReader::FieldReader(std::string_view bytes)
    : FieldReader(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size())) {}

FieldReader::FieldReader(std::FILE* file) : file_(file) {
  next_ = buffer_.data();
  end_ = buffer_.data();
}

bool FieldReader::refill() {
  if (file_ == nullptr) return false;
  const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  next_ = buffer_.data();
  end_ = buffer_.data() + got;
  return got > 0;
}

int FieldReader::peek() {
  if (next_ == end_ && !refill()) return kEnd;
  return *next_;
}

void FieldReader::skipBlanks() {
  while (peek() == kBlank) skip();
}

// After a field: blanks, then one comma or one line end (CR, LF or CR LF), if there is one.
void FieldReader::skipSeparator() {
  skipBlanks();
  const int byte = peek();
  if (byte == kComma || byte == kLf) {
    skip();
  } else if (byte == kCr) {
    skip();
    if (peek() == kLf) skip();
  }
}

bool FieldReader::keep(int byte) {
  if (fieldLength_ == field_.size()) return false;
  field_[fieldLength_++] = static_cast<char>(byte);
  return true;
}

FieldStatus FieldReader::readInteger(std::int16_t& value) {
  fieldLength_ = 0;
  skipBlanks();
  if (peek() == kEnd) return FieldStatus::endOfFile;

  bool negative = false;
  bool digits = false;
  bool wellFormed = true;
  std::int32_t magnitude = 0;  // capped just past the 16-bit range, so it never overflows
  for (int byte = peek(); byte != kEnd && byte != kBlank && byte != kComma && !isLineEnd(byte);
       byte = peek()) {
    if (!keep(byte)) return FieldStatus::tooLong;
    skip();
    if (byte == '-' && fieldLength_ == 1) {
      negative = true;
    } else if (byte >= '0' && byte <= '9') {
      digits = true;
      if (magnitude <= 32768) magnitude = magnitude * 10 + (byte - '0');
    } else {
      wellFormed = false;
    }
  }
  if (!wellFormed || !digits) return FieldStatus::notANumber;
  const std::int32_t number = negative ? -magnitude : magnitude;
  if (number < -32768 || number > 32767) return FieldStatus::outOfRange;
  value = static_cast<std::int16_t>(number);
  skipSeparator();
  return FieldStatus::ok;
}

FieldStatus FieldReader::readString(std::string_view& text) {
  fieldLength_ = 0;
  skipBlanks();
  int byte = peek();
  if (byte == kEnd) return FieldStatus::endOfFile;

  if (byte == kQuote) {
    skip();
    for (byte = peek(); byte != kQuote; byte = peek()) {
      if (byte == kEnd) return FieldStatus::endOfFile;
      if (!keep(byte)) return FieldStatus::tooLong;
      skip();
    }
    skip();  // the closing quote
  } else {
    for (; byte != kEnd && byte != kComma && !isLineEnd(byte); byte = peek()) {
      if (!keep(byte)) return FieldStatus::tooLong;
      skip();
    }
    // Trailing blanks are not part of an unquoted field: rows ending in blanks are quoted.
    while (fieldLength_ > 0 && field_[fieldLength_ - 1] == ' ') --fieldLength_;
  }
  text = lastText();
  skipSeparator();
  return FieldStatus::ok;
}

}  // namespace charset
