// The sets by name, as the command line lists and accepts them.
#pragma once

#include <optional>
#include <string_view>

namespace cli {

// The name of set 1-54 ("Tall Block"); empty for any other number.
std::string_view setName(int set);

// The set that a number ("7", "07") or a name means; case, blanks and hyphens do not count
// ("tall block", "Tall-Block", "TALLBLOCK").
std::optional<int> findSet(std::string_view text);

}  // namespace cli
