#include "console/line_drawing.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace console {
namespace {

// The VT100 letter of each single-line box character.
struct BoxLetter {
  char32_t glyph;
  char letter;
};
constexpr BoxLetter kBoxLetters[] = {
    {U'\u2500', 'q'}, {U'\u2502', 'x'}, {U'\u250C', 'l'}, {U'\u2510', 'k'},
    {U'\u2514', 'm'}, {U'\u2518', 'j'}, {U'\u251C', 't'}, {U'\u2524', 'u'},
    {U'\u252C', 'w'}, {U'\u2534', 'v'}, {U'\u253C', 'n'},
};

bool contains(const char* text, const char* part) {
  return text != nullptr && std::strstr(text, part) != nullptr;
}

}  // namespace

LineDrawing lineDrawingFor(std::string on, std::string off, std::string_view acsc) {
  LineDrawing set;
  if (on.empty() || off.empty()) return set;
  bool any = false;
  for (const BoxLetter& box : kBoxLetters) {
    for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
      const char code = acsc[i + 1];
      if (acsc[i] != box.letter || code < 0x21 || code > 0x7E) continue;
      set.codes[box.glyph - 0x2500] = code;
      any = true;
      break;
    }
  }
  if (any) {
    set.on = std::move(on);
    set.off = std::move(off);
  }
  return set;
}

bool ignoresLineDrawingInUtf8(const char* noUtf8AcsVariable, int u8, std::string_view term,
                              const char* termcap) {
  if (noUtf8AcsVariable != nullptr) {
    // Anything but a number counts as set, as it does for ncurses.
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(noUtf8AcsVariable, &end, 0);
    const bool number = end != noUtf8AcsVariable && *end == '\0' && errno == 0 && value >= 0;
    return !number || value != 0;
  }
  if (u8 >= 0) return u8 != 0;
  if (term.find("linux") != std::string_view::npos) return true;
  return term.find("screen") != std::string_view::npos && contains(termcap, "screen") &&
         contains(termcap, "hhII00");
}

}  // namespace console
