#include "charset/field_reader.h"

#include <algorithm>
#include <cstring>

#include "console/cp437.h"

namespace charset {
namespace {

constexpr int kBlank = ' ';
constexpr int kComma = ',';
constexpr int kQuote = '"';
constexpr int kCr = '\r';
constexpr int kLf = '\n';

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

bool FieldReader::takeRun(Stops stops) {
  for (;;) {
    if (next_ == end_ && !refill()) return true;
    // Scan the buffered bytes in one sweep: a load reads a whole record this way.
    const std::uint8_t* stop = next_;
    if (stops == Stops::quote) {
      while (stop != end_ && *stop != kQuote) ++stop;
    } else {
      const bool blankStops = stops == Stops::blank;
      while (stop != end_ && *stop != kComma && *stop != kCr && *stop != kLf &&
             !(blankStops && *stop == kBlank)) {
        ++stop;
      }
    }
    const auto count = static_cast<std::size_t>(stop - next_);
    const std::size_t room = field_.size() - fieldLength_;
    // A field too long keeps its first bytes, wherever a refill happened to fall in it.
    std::memcpy(field_.data() + fieldLength_, next_, std::min(count, room));
    fieldLength_ += std::min(count, room);
    if (count > room) {
      next_ += room;
      return false;
    }
    next_ = stop;
    if (stop != end_) return true;
  }
}

FieldStatus FieldReader::readInteger(std::int16_t& value) {
  fieldLength_ = 0;
  skipBlanks();
  if (peek() == kEnd) return FieldStatus::endOfFile;
  if (!takeRun(Stops::blank)) return FieldStatus::tooLong;

  const std::string_view text = lastText();
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view digits = text.substr(negative ? 1 : 0);
  if (digits.empty()) return FieldStatus::notANumber;
  std::int32_t magnitude = 0;  // capped just past the 16-bit range, so it never overflows
  for (char digit : digits) {
    if (digit < '0' || digit > '9') return FieldStatus::notANumber;
    if (magnitude <= 32768) magnitude = magnitude * 10 + (digit - '0');
  }
  const std::int32_t number = negative ? -magnitude : magnitude;
  if (number < -32768 || number > 32767) return FieldStatus::outOfRange;
  value = static_cast<std::int16_t>(number);
  skipSeparator();
  return FieldStatus::ok;
}

FieldStatus FieldReader::readString(std::string_view& text) {
  fieldLength_ = 0;
  skipBlanks();
  const int first = peek();
  if (first == kEnd) return FieldStatus::endOfFile;

  if (first == kQuote) {
    skip();
    if (!takeRun(Stops::quote)) return FieldStatus::tooLong;
    if (peek() != kQuote) return FieldStatus::endOfFile;
    skip();
  } else {
    if (!takeRun(Stops::comma)) return FieldStatus::tooLong;
    // Trailing blanks are not part of an unquoted field: rows ending in blanks are quoted.
    while (fieldLength_ > 0 && field_[fieldLength_ - 1] == ' ') --fieldLength_;
  }
  text = lastText();
  skipSeparator();
  return FieldStatus::ok;
}

std::string fieldProblem(FieldStatus status, const FieldReader& reader) {
  switch (status) {
    case FieldStatus::ok:
      break;
    case FieldStatus::endOfFile:
      return ": the file ends early";
    case FieldStatus::notANumber:
      return " holds \"" + console::toUtf8(reader.lastText()) + "\", not a number";
    case FieldStatus::outOfRange:
      return " holds " + std::string(reader.lastText()) + ", which does not fit 16 bits";
    case FieldStatus::tooLong:
      return " is longer than 80 characters";
  }
  return ": unreadable";
}

}  // namespace charset
