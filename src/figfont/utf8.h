// UTF-8 as the fonts and the text use it: strict decoding (no overlong forms, no surrogates,
// nothing past U+10FFFF) and encoding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace figfont {

bool validUtf8(std::string_view bytes);

// The whole of `bytes` as characters; false (and `out` unspecified) at the first fault.
bool decodeUtf8(std::string_view bytes, std::u32string& out);

// The first character of `bytes`, which it then leaves out; nothing when it is not UTF-8.
std::optional<char32_t> decodeOne(std::string_view& bytes);

void appendUtf8(std::string& out, char32_t ch);

}  // namespace figfont
