// Colour gradients over a drawing: stops blended along a direction, then shown at the colour
// depth the output holds (the 16 text colours, the 256 of xterm, or 24-bit).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/colour_names.h"

namespace cli {

enum class GradientDirection { down, across, diagonal };
enum class ColourDepth { sixteen, xterm256, truecolor };

struct Gradient {
  std::vector<Rgb> stops;  // two or more
  GradientDirection direction = GradientDirection::down;
};

// A colour as one depth shows it: a number (0-15 in the console's numbering, or 0-255), or
// the RGB itself at 24 bits.
struct ShownColour {
  int index = 0;
  Rgb rgb;
  bool operator==(const ShownColour&) const = default;
};

// The stops given as "C1,C2[,...]": names, numbers 0-15 or #RRGGBB; nothing when any is
// neither or fewer than two are given.
std::optional<std::vector<Rgb>> parseStops(std::string_view text);

// The named palettes: rainbow, fire, ice, metal.
std::optional<std::vector<Rgb>> namedPalette(std::string_view name);
std::string paletteNames();

// The blend at `t` (0 the first stop, 1 the last), stops evenly spaced.
Rgb blendAt(const std::vector<Rgb>& stops, double t);

// The nearest colour the depth holds (squared distance in RGB; the lower number on a tie).
// 256 takes its 6x6x6 cube and its 24 greys, whose values do not depend on the terminal.
ShownColour nearestShown(Rgb colour, ColourDepth depth);

// Where a cell lies along the direction within a rectangle of cells, 0 to 1.
double gradientPosition(GradientDirection direction, std::int64_t row, std::int64_t column,
                        std::int64_t top, std::int64_t bottom, std::int64_t left,
                        std::int64_t right);

// The SGR parameters of a foreground, without ESC [ and m: "38;5;N", "38;2;R;G;B"; at 16
// colours "3N" with the bright colours as "1;3N" (callers reset with 0 to leave bright).
std::string foregroundParameters(ShownColour colour, ColourDepth depth);

// The RGB a shown colour stands for (the xterm values at 256).
Rgb rgbOf(ShownColour colour, ColourDepth depth);

// The cells a gradient spans: one band of big letters, from its first drawn row and column to
// its last.
struct Extent {
  std::int64_t top = 0;
  std::int64_t bottom = -1;
  std::int64_t left = 0;
  std::int64_t right = -1;
  bool holds(std::int64_t row) const { return row >= top && row <= bottom; }
  // Grows to take in `count` cells of a row from `column` on.
  void take(std::int64_t row, std::int64_t column, std::int64_t count);
};

// The colour of a cell of the extent.
ShownColour colourAt(const Gradient& gradient, ColourDepth depth, const Extent& extent,
                     std::int64_t row, std::int64_t column);

// The bytes that change the foreground from `from` (nothing: just after a reset, with the
// background `background` set) to `to`; at 16 colours a move from a bright colour to a dark
// one resets, and sets the background again.
std::string foregroundChange(const std::optional<ShownColour>& from, ShownColour to,
                             ColourDepth depth, int background);

// The depth of a UTF-8 terminal: COLORTERM truecolor or 24bit, else a TERM that names 256
// colours, else 16.
ColourDepth depthFromEnvironment(const char* colorterm, const char* term);

}  // namespace cli
