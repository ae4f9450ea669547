/*
 * Parses a font in one forward pass over its lines: header, comments, the required characters in
 * fixed order, then tagged characters until the bytes run out. Reader pulls the lines from Lines,
 * and its steps must run in that order, because each goes on where the last one stopped and the
 * header sets the height, encoding and width limit that rows are checked against. readFont drives
 * it: the first pass takes an flf font as UTF-8, and NotUtf8 or certain errors start a new Reader
 * on the same bytes as Latin-1.
 */
#include "figfont/font_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "figfont/font_error.h"
#include "figfont/utf8.h"

namespace figfont {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view withoutByteOrderMark(std::string_view bytes) {
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    bytes.remove_prefix(kByteOrderMark.size());
  }
  return bytes;
}

// The file's lines, at LF, CR LF or CR, numbered from 1.
class Lines {
 public:
  explicit Lines(std::string_view bytes) : rest_(bytes) {}

  // An ending closes its line, so "a\n" gives one line and no empty one after it, while "\n\n"
  // gives two empty lines. At the end of the bytes number() stays at the last line returned, which
  // is the line that messages about a short file name.
  std::optional<std::string_view> next() {
    if (rest_.empty()) return std::nullopt;
    std::size_t end = 0;
    while (end < rest_.size() && rest_[end] != '\n' && rest_[end] != '\r') ++end;
    if (end == rest_.size()) end = std::string_view::npos;
    std::string_view line = rest_.substr(0, end);
    if (end == std::string_view::npos) {
      rest_ = {};
    } else {
      // CR LF counts as one ending; taken as two it would add an empty line after each row and
      // throw the numbering out.
      const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
      rest_.remove_prefix(end + (crlf ? 2 : 1));
    }
    ++number_;
    return line;
  }

  int number() const { return number_; }

 private:
  std::string_view rest_;
  int number_ = 0;
};

bool isAsciiSpace(char32_t ch) {
  return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// A whole decimal number, as the header's fields are written; nothing when there is none.
std::optional<long long> headerNumber(std::string_view& text) {
  std::size_t at = 0;
  while (at < text.size() && isAsciiSpace(static_cast<unsigned char>(text[at]))) ++at;
  std::size_t digits = at;
  if (digits < text.size() && (text[digits] == '-' || text[digits] == '+')) ++digits;
  std::size_t end = digits;
  long long value = 0;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
    // Once the value reaches 10^12, further digits are consumed but no longer counted in, so a
    // long run of digits cannot overflow; the result is still far above the limits in header.
    if (value < 1'000'000'000'000LL) value = value * 10 + (text[end] - '0');
    ++end;
  }
  if (end == digits) return std::nullopt;
  const bool negative = text[at] == '-';
  text.remove_prefix(end);
  return negative ? -value : value;
}

// A code tag's number: decimal, octal after "0", hexadecimal after "0x", a "-" before any.
std::optional<long long> codeTag(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && isAsciiSpace(static_cast<unsigned char>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  int base = 10;
  if (at < text.size() && text[at] == '0') {
    base = 8;
    // The prefix counts only with a hex digit behind it: "0x41" gives 65, but "0x" alone is read
    // in octal as 0 and stops at the x.
    const bool prefix = at + 2 < text.size() && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
                        std::isxdigit(static_cast<unsigned char>(text[at + 2])) != 0;
    if (prefix) {
      base = 16;
      at += 2;
    }
  }
  long long value = 0;
  std::size_t digits = 0;
  for (; at < text.size(); ++at, ++digits) {
    const char ch = text[at];
    int digit = 0;
    if (ch >= '0' && ch <= '9') {
      digit = ch - '0';
    } else if (base == 16 && ch >= 'a' && ch <= 'f') {
      digit = ch - 'a' + 10;
    } else if (base == 16 && ch >= 'A' && ch <= 'F') {
      digit = ch - 'A' + 10;
    } else {
      // The number ends at the first character that is no digit, so a name after the code is
      // passed over: "0101 A" gives 65.
      break;
    }
    if (digit >= base) break;
    if (value <= (std::int64_t{1} << 40)) value = value * base + digit;
  }
  if (digits == 0) return std::nullopt;
  return negative ? -value : value;
}

std::string describeCode(std::int64_t code) {
  std::string text = std::to_string(code);
  if (code > 32 && code < 127) text += std::string(" '") + static_cast<char>(code) + "'";
  return text;
}

// Thrown when bytes of an flf font do not decode as UTF-8, and caught in readFont, which starts
// over in Latin-1. It never leaves readFont, since the second pass decodes nothing of such a font
// as UTF-8.
struct NotUtf8 {};

class Reader {
 public:
  // An flf2a font is read as UTF-8 first; a line that is not UTF-8 reads it again as Latin-1.
  Reader(std::string_view bytes, bool latin1)
      : bytes_(withoutByteOrderMark(bytes)), lines_(bytes_), latin1_(latin1) {}

  Font read() {
    header();
    comments();
    for (int index = 0; index < kRequiredCount; ++index) {
      const std::optional<std::string_view> first = lines_.next();
      if (!first) {
        // Older fonts stop before the seven German characters; those stay empty.
        if (index >= 95) break;
        fail(lines_.number(), "the file ends after " + std::to_string(index) + " of the " +
                                  std::to_string(kRequiredCount) + " required characters");
      }
      character(requiredCode(index), *first);
    }
    while (const std::optional<std::string_view> tag = lines_.next()) {
      if (blank(*tag)) continue;
      const std::optional<long long> code = codeTag(*tag);
      if (!code) fail(lines_.number(), "a code tag (the next character's code) was expected");
      // Checked while still a long long, since the cast to int32_t below could turn 4294967361
      // into 65.
      if (*code < std::numeric_limits<std::int32_t>::min() ||
          *code > std::numeric_limits<std::int32_t>::max()) {
        fail(lines_.number(),
             "character code " + std::string(tag->substr(0, 20)) + " is out of range");
      }
      if (*code == -1) fail(lines_.number(), "character code -1 is not allowed");
      const std::optional<std::string_view> first = lines_.next();
      if (!first) fail(lines_.number(), "the file ends before character " + describeCode(*code));
      character(static_cast<std::int32_t>(*code), *first);
    }
    return std::move(font_);
  }

 private:
  [[noreturn]] static void fail(int line, const std::string& what) { throw FontError(line, what); }

  static bool blank(std::string_view line) {
    for (const char ch : line) {
      if (!isAsciiSpace(static_cast<unsigned char>(ch))) return false;
    }
    return true;
  }

  void header() {
    const std::optional<std::string_view> line = lines_.next();
    if (!line || line->size() < 5 ||
        (line->substr(0, 4) != "flf2" && line->substr(0, 4) != "tlf2")) {
      fail(1, "not a FIGfont (its first line does not begin with flf2a or tlf2a)");
    }
    font_.kind = line->substr(0, 4) == "tlf2" ? FontKind::tlf : FontKind::flf;
    // A tlf2a font must be UTF-8; an flf2a font that is not is Latin-1.
    const bool utf8 = font_.kind == FontKind::tlf || !latin1_;
    font_.encoding = utf8 ? TextEncoding::utf8 : TextEncoding::latin1;
    // The fifth byte is not checked. In "flf2a$ 6 5 16 15 11" the hardblank $ follows it, and the
    // numbers give height 6, baseline 5, maximum 16, old layout 15 and 11 comment lines.
    std::string_view rest = line->substr(5);
    if (rest.empty()) fail(1, "the header has no hardblank");
    if (font_.encoding == TextEncoding::utf8) {
      const std::optional<char32_t> hardblank = decodeOne(rest);
      if (!hardblank && font_.kind == FontKind::flf) throw NotUtf8();
      if (!hardblank) fail(1, "the header's hardblank is not UTF-8");
      font_.hardblank = *hardblank;
    } else {
      font_.hardblank = static_cast<unsigned char>(rest.front());
      rest.remove_prefix(1);
    }
    static constexpr const char* kRequired[] = {"height", "baseline", "maximum length",
                                                "old layout", "comment count"};
    long long values[8] = {};
    int count = 0;
    // Stops at the first field that is no number. count then tells which optional fields are
    // present and also indexes the name of the first missing required one, so kRequired must keep
    // the order of values.
    for (; count < 8; ++count) {
      const std::optional<long long> value = headerNumber(rest);
      if (!value) break;
      values[count] = *value;
    }
    if (count < 5) fail(1, std::string("the header lacks its ") + kRequired[count]);
    if (values[0] < 1 || values[0] > kMaxHeight) {
      fail(1, "height " + std::to_string(values[0]) + " is out of range (1-" +
                  std::to_string(kMaxHeight) + ")");
    }
    font_.height = static_cast<int>(values[0]);
    font_.baseline = static_cast<int>(std::max(-1LL, std::min(values[1], 1'000'000LL)));
    // FIGlet takes a maximum below 1 as 1.
    font_.maxLength = static_cast<int>(std::max(1LL, std::min(values[2], 1'000'000LL)));
    if (values[3] < -1 || values[3] > 63) {
      fail(1, "old layout " + std::to_string(values[3]) + " is out of range (-1-63)");
    }
    font_.oldLayout = static_cast<int>(values[3]);
    if (values[4] < 0) fail(1, "comment count " + std::to_string(values[4]) + " is negative");
    // No memory is set aside for this count; one that is too high fails in comments when the lines
    // run out.
    commentCount_ = values[4];
    if (count > 5) {
      if (values[5] != 0 && values[5] != 1) {
        fail(1, "print direction " + std::to_string(values[5]) + " is neither 0 nor 1");
      }
      font_.printDirection = static_cast<int>(values[5]);
    }
    if (count > 6) {
      if (values[6] < 0 || values[6] > 32767) {
        fail(1, "full layout " + std::to_string(values[6]) + " is out of range (0-32767)");
      }
      font_.fullLayout = static_cast<int>(values[6]);
    }
    if (count > 7) font_.codetagCount = static_cast<long>(values[7]);
  }

  void comments() {
    for (long long i = 0; i < commentCount_; ++i) {
      const std::optional<std::string_view> line = lines_.next();
      if (!line) {
        fail(lines_.number(), "the header names " + std::to_string(commentCount_) +
                                  " comment lines, but the file ends after " + std::to_string(i));
      }
      font_.comments.emplace_back(*line);
    }
  }

  static bool plainAscii(std::string_view line) {
    for (const char ch : line) {
      if (ch == '\0' || static_cast<unsigned char>(ch) >= 0x80) return false;
    }
    return true;
  }

  void tooWide(std::size_t width, int number) const {
    // The line is measured with its endmarks and trailing blanks; with a maximum of 16, 116
    // columns pass and 117 fail. header keeps maxLength at 1 or more, so the cast cannot wrap.
    if (width <= static_cast<std::size_t>(font_.maxLength) + kLineSlack) return;
    fail(number, "this line is " + std::to_string(width) +
                     " columns wide, more than the header's maximum of " +
                     std::to_string(font_.maxLength));
  }

  // Most lines are ASCII: the same rules on the bytes, without decoding.
  void asciiRow(std::string_view line, int number, std::u32string& text) const {
    tooWide(line.size(), number);
    std::size_t end = line.size();
    while (end > 0 && isAsciiSpace(static_cast<unsigned char>(line[end - 1]))) --end;
    if (end == 0) fail(number, "this line of a character has no endmark");
    // The endmark is whatever character ends the line, and its whole run goes: "|_ @@" becomes "|_
    // ". The blank before it stays, as a column of the character.
    const char endmark = line[end - 1];
    while (end > 0 && line[end - 1] == endmark) --end;
    text.assign(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(end));
  }

  // One line of a character into `text`: its sub-characters without the endmarks.
  void row(std::string_view line, int number, std::u32string& text) {
    if (plainAscii(line)) return asciiRow(line, number, text);
    if (font_.encoding == TextEncoding::utf8) {
      if (!decodeUtf8(line, text)) {
        if (font_.kind == FontKind::flf) throw NotUtf8();
        fail(number, "this line is not valid UTF-8");
      }
    } else {
      text.resize(line.size());
      // Goes through unsigned char, as a plain char may be negative: byte 0xE4 must become U+00E4.
      for (std::size_t i = 0; i < line.size(); ++i) text[i] = static_cast<unsigned char>(line[i]);
    }
    // A NUL ends a line, as it does for FIGlet.
    const std::size_t nul = text.find(U'\0');
    if (nul != std::u32string::npos) text.resize(nul);
    // Done after decoding, so that columns are counted in characters, not bytes, and only up to a
    // NUL.
    tooWide(text.size(), number);
    while (!text.empty() && isAsciiSpace(text.back())) text.pop_back();
    if (text.empty()) fail(number, "this line of a character has no endmark");
    const char32_t endmark = text.back();
    while (!text.empty() && text.back() == endmark) text.pop_back();
  }

  // Reads one character's rows into a flat block, row after row, so column c of row r lies at r *
  // columns + c. The first line comes from the caller, which had to read it to learn whether the
  // file had ended; the rest are taken from lines_.
  void character(std::int32_t code, std::string_view firstLine) {
    Glyph glyph;
    glyph.height = static_cast<std::size_t>(font_.height);
    std::string_view line = firstLine;
    for (int r = 0; r < font_.height; ++r) {
      if (r > 0) {
        const std::optional<std::string_view> next = lines_.next();
        if (!next) {
          fail(lines_.number(), "the file ends inside character " + describeCode(code) +
                                    " (after " + std::to_string(r) + " of its " +
                                    std::to_string(font_.height) + " lines)");
        }
        line = *next;
      }
      row(line, lines_.number(), rowText_);
      // The first row fixes the width. A row of another width is refused, because in the flat
      // block it would shift the rows after it.
      if (r == 0) {
        glyph.columns = rowText_.size();
        glyph.cells.reserve(glyph.columns * glyph.height);
      } else if (rowText_.size() != glyph.columns) {
        fail(lines_.number(), "inconsistent endmarks: character " + describeCode(code) + " is " +
                                  std::to_string(rowText_.size()) +
                                  " columns wide on this line but " +
                                  std::to_string(glyph.columns) + " on its first");
      }
      glyph.cells += rowText_;
    }
    // A later character with the same code replaces the earlier one, so a tag can redefine a
    // required character.
    font_.glyphs.insert_or_assign(code, std::move(glyph));
  }

  // Must stay declared before lines_, which is initialised from it.
  std::string_view bytes_;
  Lines lines_;
  bool latin1_;
  std::u32string rowText_;
  Font font_;
  long long commentCount_ = 0;
};

}  // namespace

bool looksLikeFont(std::string_view bytes) {
  const std::string_view start = withoutByteOrderMark(bytes).substr(0, 4);
  return start == "flf2" || start == "tlf2";
}

Font readFont(std::string_view bytes) {
  try {
    return Reader(bytes, false).read();
  } catch (const NotUtf8&) {
    return Reader(bytes, true).read();
  } catch (const FontError&) {
    // Latin-1 bytes may happen to read as UTF-8 and put a row out of step; such a file is
    // Latin-1 all the same.
    if (looksLikeFont(bytes) && bytes.substr(0, 4) != "tlf2" && !validUtf8(bytes)) {
      // For example, the Latin-1 bytes C3 A4 are two columns but decode as one UTF-8 character,
      // which leaves the row a column short.
      return Reader(bytes, true).read();
    }
    throw;
  }
}

}  // namespace figfont
