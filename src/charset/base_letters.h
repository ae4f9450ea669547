// Letters with diacritics drawn by their base letters: the one table of them, for the command
// line and the full-screen program alike.
#pragma once

#include <string>
#include <string_view>

namespace charset {

// The base letters of a Latin-1 or Latin Extended-A letter (é: "e", Ö: "O", ß: "ss", œ: "oe"),
// in ASCII; empty for every other character.
std::string_view baseLetters(char32_t ch);

// The base letters of a code-page-437 character, as baseLetters.
std::string_view baseLettersOfCodePage437(unsigned char code);

// Code-page-437 text with each such letter replaced by its base letters.
std::string withBaseLetters(std::string_view cp437);

}  // namespace charset
