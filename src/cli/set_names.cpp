/*
 * Translates between set numbers and names by linear search over one constant table. Text made of
 * digits alone is read as a number; other text is folded, as are the table's names, and the two
 * are compared.
 */
#include "cli/set_names.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "state/character_set.h"

namespace cli {
namespace {

struct NamedSet {
  int set;
  std::string_view name;
};

constexpr NamedSet kNames[] = {
#include "set_names.inc"
};

std::string folded(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    if (ch == ' ' || ch == '-') continue;
    // A negative char passed to tolower would be undefined behaviour, hence the unsigned cast.
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return out;
}

}  // namespace

std::string_view setName(int set) {
  for (const NamedSet& entry : kNames) {
    if (entry.set == set) return entry.name;
  }
  return {};
}

std::optional<int> findSet(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view trimmed = text.substr(first, last - first + 1);
  if (std::all_of(trimmed.begin(), trimmed.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
    int set = 0;
    for (const char digit : trimmed) {
      set = set * 10 + (digit - '0');
      // Leaving as soon as the value passes the set count keeps a long run of digits from
      // overflowing; "07" goes 0, 7 and is accepted, "0" is refused below.
      if (set > state::kSetCount) return std::nullopt;
    }
    if (set >= 1) return set;
    return std::nullopt;
  }
  const std::string key = folded(trimmed);
  for (const NamedSet& entry : kNames) {
    if (folded(entry.name) == key) return entry.set;
  }
  return std::nullopt;
}

}  // namespace cli
