// Colour numbers of the console: 0-15 foregrounds (16-31 blinking), 0-7 backgrounds.
#pragma once

namespace console {

struct ColorPair {
  int foreground = 7;
  int background = 0;
  bool operator==(const ColorPair&) const = default;
};

}  // namespace console
