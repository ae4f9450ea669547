#include "charset/base_letters.h"

#include <array>

#include "console/cp437.h"

namespace charset {
namespace {

constexpr char32_t kFirst = 0xC0;
// U+00C0 to U+017F in order; "" where the character is no letter (the multiplication and
// division signs).
constexpr std::array<std::string_view, 0x180 - kFirst> kBases = {
    "A", "A", "A",  "A",  "A", "A", "AE", "C",   // À Á Â Ã Ä Å Æ Ç
    "E", "E", "E",  "E",  "I", "I", "I",  "I",   // È É Ê Ë Ì Í Î Ï
    "D", "N", "O",  "O",  "O", "O", "O",  "",    // Ð Ñ Ò Ó Ô Õ Ö ×
    "O", "U", "U",  "U",  "U", "Y", "TH", "ss",  // Ø Ù Ú Û Ü Ý Þ ß
    "a", "a", "a",  "a",  "a", "a", "ae", "c",   // à á â ã ä å æ ç
    "e", "e", "e",  "e",  "i", "i", "i",  "i",   // è é ê ë ì í î ï
    "d", "n", "o",  "o",  "o", "o", "o",  "",    // ð ñ ò ó ô õ ö ÷
    "o", "u", "u",  "u",  "u", "y", "th", "y",   // ø ù ú û ü ý þ ÿ
    "A", "a", "A",  "a",  "A", "a", "C",  "c",   // Ā ā Ă ă Ą ą Ć ć
    "C", "c", "C",  "c",  "C", "c", "D",  "d",   // Ĉ ĉ Ċ ċ Č č Ď ď
    "D", "d", "E",  "e",  "E", "e", "E",  "e",   // Đ đ Ē ē Ĕ ĕ Ė ė
    "E", "e", "E",  "e",  "G", "g", "G",  "g",   // Ę ę Ě ě Ĝ ĝ Ğ ğ
    "G", "g", "G",  "g",  "H", "h", "H",  "h",   // Ġ ġ Ģ ģ Ĥ ĥ Ħ ħ
    "I", "i", "I",  "i",  "I", "i", "I",  "i",   // Ĩ ĩ Ī ī Ĭ ĭ Į į
    "I", "i", "IJ", "ij", "J", "j", "K",  "k",   // İ ı Ĳ ĳ Ĵ ĵ Ķ ķ
    "k", "L", "l",  "L",  "l", "L", "l",  "L",   // ĸ Ĺ ĺ Ļ ļ Ľ ľ Ŀ
    "l", "L", "l",  "N",  "n", "N", "n",  "N",   // ŀ Ł ł Ń ń Ņ ņ Ň
    "n", "n", "N",  "n",  "O", "o", "O",  "o",   // ň ŉ Ŋ ŋ Ō ō Ŏ ŏ
    "O", "o", "OE", "oe", "R", "r", "R",  "r",   // Ő ő Œ œ Ŕ ŕ Ŗ ŗ
    "R", "r", "S",  "s",  "S", "s", "S",  "s",   // Ř ř Ś ś Ŝ ŝ Ş ş
    "S", "s", "T",  "t",  "T", "t", "T",  "t",   // Š š Ţ ţ Ť ť Ŧ ŧ
    "U", "u", "U",  "u",  "U", "u", "U",  "u",   // Ũ ũ Ū ū Ŭ ŭ Ů ů
    "U", "u", "U",  "u",  "W", "w", "Y",  "y",   // Ű ű Ų ų Ŵ ŵ Ŷ ŷ
    "Y", "Z", "z",  "Z",  "z", "Z", "z",  "s",   // Ÿ Ź ź Ż ż Ž ž ſ
};

}  // namespace

std::string_view baseLetters(char32_t ch) {
  if (ch < kFirst || ch >= kFirst + kBases.size()) return {};
  return kBases[ch - kFirst];
}

std::string_view baseLettersOfCodePage437(unsigned char code) {
  return code < 0x80 ? std::string_view() : baseLetters(console::cp437ToUnicode(code));
}

std::string withBaseLetters(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char ch : cp437) {
    const std::string_view base = baseLettersOfCodePage437(static_cast<unsigned char>(ch));
    if (base.empty()) {
      out += ch;
    } else {
      out += base;
    }
  }
  return out;
}

}  // namespace charset
