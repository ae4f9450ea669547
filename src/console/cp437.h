// Code page 437 <-> Unicode: one table serves the display, the keyboard and the font builder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// The Unicode character a CP437 code is shown as (codes 0 and 255 show as a blank).
char32_t cp437ToUnicode(std::uint8_t code);

// The CP437 code of a Unicode character, if code page 437 has it.
std::optional<std::uint8_t> unicodeToCp437(char32_t ch);

// CP437 bytes to UTF-8 text, and back; fromUtf8 gives nothing when a character has no code.
std::string toUtf8(std::string_view cp437);
std::optional<std::string> fromUtf8(std::string_view utf8);

// The text of the command line as CP437 bytes, one for each character of the UTF-8 input; a
// character that code page has not, or a byte that is no UTF-8, becomes 0, which has no
// glyph. A tab is a blank.
void fromUtf8Leniently(std::string_view utf8, std::string& out);

// The one UTF-8 sequence that starts at text[at]: its character and the bytes its lead byte
// asks for. Not whole for a byte that leads no sequence, and for one cut short or broken.
struct Utf8Sequence {
  char32_t ch = 0;
  std::size_t length = 1;
  bool whole = false;
};
Utf8Sequence readUtf8(std::string_view text, std::size_t at);

// Appends one character as UTF-8.
void appendUtf8(std::string& out, char32_t ch);

}  // namespace console
