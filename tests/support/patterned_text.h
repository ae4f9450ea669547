// Long texts for tests of long lines: printable bytes in a cycle of 95, so that a row out of
// place shows, with a control code from `controls` in every `every`-th place.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace testsupport {

inline std::string patternedText(std::size_t length, std::string_view controls = "",
                                 std::size_t every = 0) {
  std::string bytes;
  for (std::size_t i = 0; i < length; ++i) {
    if (every != 0 && i % every == every - 1) {
      bytes += controls[(i / every) % controls.size()];
    } else {
      bytes += static_cast<char>(32 + i % 95);
    }
  }
  return bytes;
}

}  // namespace testsupport
