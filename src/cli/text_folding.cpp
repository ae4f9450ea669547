/*
 * Prepares text for drawing and gathers what a set cannot draw. Folding walks the UTF-8 text
 * character by character and rebuilds it in the caller's buffer; note() walks text already folded,
 * maps each character to its code page 437 byte and asks the set's glyphs about it. The misses
 * pile up per set until messages() turns them into lines.
 */
#include "cli/text_folding.h"

#include <algorithm>
#include <cstdio>

#include "charset/base_letters.h"
#include "console/cp437.h"
#include "state/extra_glyphs.h"

namespace cli {

char codePage437Of(char32_t code) {
  // ASCII goes through as it is, its control characters too, though code page 437 shows them
  // as pictures.
  if (code < 0x80) return static_cast<char>(code);
  const auto cp437 = console::unicodeToCp437(code);
  return static_cast<char>(cp437 ? *cp437 : 0);
}

std::string foldedText(std::string_view utf8, bool upper) {
  std::string out;
  foldText(utf8, upper, out);
  return out;
}

// The buffer is cleared before the text is read, so utf8 must not point into out. With upper, é
// becomes e and then E.
void foldText(std::string_view utf8, bool upper, std::string& out) {
  out.clear();
  const auto put = [&](char ch) {
    out += upper && state::isLowerCase(ch) ? static_cast<char>(ch - 'a' + 'A') : ch;
  };
  forEachCharacter(utf8, [&](char32_t code, std::string_view bytes) {
    const std::string_view base = charset::baseLetters(code);
    if (!base.empty()) {
      for (char ch : base) put(ch);
    } else if (bytes.size() == 1) {
      // A byte that starts no whole character also lands here and is kept as it came, not replaced
      // by U+FFFD.
      put(bytes[0]);
    } else {
      out += bytes;
    }
  });
}

void UndrawnCharacters::note(int set, std::string_view utf8, const charset::GlyphLookup& glyphs,
                             bool extrasUnavailable) {
  forEachCharacter(utf8, [&](char32_t code, std::string_view) {
    if (code == '\t' || code == '\n' || code == '\r') return;  // a blank, and line ends
    if (glyphs.draws(codePage437Of(code))) return;
    if (extrasUnavailable && code < 0x80 && state::extraIndex(static_cast<char>(code)) >= 0) {
      return;
    }
    // The entry is created only when there is a character to add, so messages() never meets an
    // empty list.
    std::vector<char32_t>& list = undrawn_[set];
    // Repeats are dropped and the order of first appearance is kept.
    if (std::find(list.begin(), list.end(), code) == list.end()) list.push_back(code);
  });
}

std::vector<std::string> UndrawnCharacters::messages() const {
  std::vector<std::string> lines;
  for (const auto& [set, codes] : undrawn_) {
    std::string line = "set " + std::to_string(set) + " has no glyph for ";
    for (std::size_t i = 0; i < codes.size(); ++i) {
      if (i > 0) line += ", ";
      // A control character would act on the terminal: only its number is shown.
      if (codes[i] >= 0x20 && codes[i] != 0x7F && !(codes[i] >= 0x80 && codes[i] < 0xA0)) {
        console::appendUtf8(line, codes[i]);
        line += ' ';
      }
      char number[16];
      // Four digits are a minimum, not a limit; even eight with the brackets and the U+ fit the 16
      // bytes.
      std::snprintf(number, sizeof number, "(U+%04X)", static_cast<unsigned>(codes[i]));
      line += number;
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace cli
