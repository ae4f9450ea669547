/*
 * Reads colours given as words, numbers or #RRGGBB, keeping no state and returning nullopt for
 * what it can't read. Input and table names are folded to one spelling before they are compared,
 * so kColourNames can keep its hyphens for display.
 */
#include "cli/colour_names.h"

#include <utility>

namespace cli {
namespace {

// Lower case without '-', '_' and blanks, "gray" as "grey" and "bright" as "light".
std::string folded(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    if (ch == '-' || ch == '_' || ch == ' ') continue;
    out += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
  }
  // "Bright_Gray" arrives here as "brightgray" and leaves as "lightgrey".
  for (const auto& [from, to] :
       {std::pair<std::string_view, std::string_view>{"gray", "grey"}, {"bright", "light"}}) {
    const std::size_t at = out.find(from);
    if (at != std::string::npos) out.replace(at, from.size(), to);
  }
  return out;
}

int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<int> colourNumber(std::string_view text) {
  // At most two digits count as a number: "07" gives 7, "16" is refused, and "007" falls through
  // to the names and matches none.
  if (!text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == text.npos) {
    const int number = text.size() == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
    if (number <= 15) return number;
    return std::nullopt;
  }
  const std::string name = folded(text);
  // The index is the colour's number, so the order of kColourNames matters.
  for (std::size_t i = 0; i < kColourNames.size(); ++i) {
    if (name == folded(kColourNames[i])) return static_cast<int>(i);
  }
  // The other names that people use for the same colours.
  if (name == "grey" || name == "lightgrey") return 7;
  if (name == "lightyellow") return 14;
  if (name == "lightwhite") return 15;
  return std::nullopt;
}

std::string colourNameList() {
  std::string list;
  for (std::size_t i = 0; i < kColourNames.size(); ++i) {
    if (i > 0) list += ", ";
    list += kColourNames[i];
  }
  return list;
}

std::optional<Rgb> hexColour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::array<int, 3> parts{};
  for (std::size_t i = 0; i < 3; ++i) {
    const int high = hexDigit(text[1 + 2 * i]);
    const int low = hexDigit(text[2 + 2 * i]);
    // hexDigit's -1 must be caught before the digits are combined; in "#ff8000" the middle pair
    // gives 8 * 16 + 0 = 128.
    if (high < 0 || low < 0) return std::nullopt;
    parts[i] = high * 16 + low;
  }
  return Rgb{static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
             static_cast<std::uint8_t>(parts[2])};
}

}  // namespace cli
