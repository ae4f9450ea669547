/*
 * Converts between UTF-8 bytes and code points. `decodeOne` holds the multi-byte checks;
 * `decodeUtf8` and `validUtf8` loop over it, taking ASCII bytes themselves, and stop at the first
 * fault. `appendUtf8` goes the other way and does not check its input.
 */
#include "figfont/utf8.h"

namespace figfont {

// `bytes` is shortened only on success, so after a failure the caller still has the offending byte
// at the front and can treat it in its own way. For C3 A9 the lead leaves 0x03, and (0x03 << 6) |
// 0x29 gives U+00E9.
std::optional<char32_t> decodeOne(std::string_view& bytes) {
  if (bytes.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  int length = 0;
  char32_t ch = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    bytes.remove_prefix(1);
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    ch = lead & 0x1F;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    ch = lead & 0x0F;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    ch = lead & 0x07;
    least = 0x10000;
  } else {
    // Continuation bytes, 0xC0 and 0xC1 (which could only begin overlong forms) and leads above
    // 0xF4 (past U+10FFFF) cannot begin a character.
    return std::nullopt;
  }
  if (bytes.size() < static_cast<std::size_t>(length)) return std::nullopt;
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    ch = (ch << 6) | (next & 0x3F);
  }
  // The lead byte alone does not rule these out: E0 80 80 has a good shape but yields 0, below
  // 0x800, and F4 90 80 80 yields 0x110000.
  if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
  bytes.remove_prefix(static_cast<std::size_t>(length));
  return ch;
}

bool decodeUtf8(std::string_view bytes, std::u32string& out) {
  // Never more characters than bytes: written in place, then cut to the count.
  out.resize(bytes.size());
  // The pointer stays good because `out` is not resized again until the loop is over.
  char32_t* next = out.data();
  while (!bytes.empty()) {
    const auto byte = static_cast<unsigned char>(bytes[0]);
    if (byte < 0x80) {
      *next++ = byte;
      bytes.remove_prefix(1);
      continue;
    }
    const std::optional<char32_t> ch = decodeOne(bytes);
    if (!ch) return false;
    *next++ = *ch;
  }
  out.resize(static_cast<std::size_t>(next - out.data()));
  return true;
}

bool validUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    if (static_cast<unsigned char>(bytes[0]) < 0x80) {
      bytes.remove_prefix(1);
      continue;
    }
    if (!decodeOne(bytes)) return false;
  }
  return true;
}

// The value alone picks the length. U+20AC is below 0x10000 and takes three bytes: E2 from the top
// 4 bits, 82 from the middle 6, AC from the last 6.
void appendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

}  // namespace figfont
