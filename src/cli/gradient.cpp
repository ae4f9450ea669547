/*
 * Turns a gradient and a cell's place into a colour and then into escape bytes. The cell's
 * position in its extent becomes a number from 0 to 1, that number a blend of two neighbouring
 * stops, and the blend the nearest colour of the output's depth; colourAt runs these steps in a
 * row. An Extent has to be grown over the drawn cells before colours are asked of it, since the
 * position is relative to its edges. Foreground changes depend on the colour shown before, which
 * the caller keeps.
 */
#include "cli/gradient.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "console/colors.h"

namespace cli {
namespace {

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

// The channels are subtracted as ints, so a difference may be negative; the largest sum, 3 * 255 *
// 255 = 195075, fits easily.
int distance(Rgb a, Rgb b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

// Indexes 16 to 231 count through the cube with blue fastest: 208 gives cube 192, so red step 5,
// green step 32 % 6 = 2 and blue step 0, which is 255, 135, 0. The greys run from 8 at 232 to 238
// at 255.
Rgb xtermColour(int index) {
  if (index < 16) return kTextColours[static_cast<std::size_t>(index)];
  if (index >= 232) {
    const auto level = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {level, level, level};
  }
  const int cube = index - 16;
  return {static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(cube / 36)]),
          static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(cube / 6 % 6)]),
          static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(cube % 6)])};
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::vector<Rgb>> parseStops(std::string_view text) {
  std::vector<Rgb> stops;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view stop = trimmed(text.substr(0, comma));
    if (const auto hex = hexColour(stop)) {
      stops.push_back(*hex);
    } else if (const auto number = colourNumber(stop)) {
      stops.push_back(kTextColours[static_cast<std::size_t>(*number)]);
    } else {
      return std::nullopt;
    }
    // Must come before the prefix is removed: npos + 1 wraps to 0, and the last stop would be read
    // again without end.
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (stops.size() < 2) return std::nullopt;
  return stops;
}

std::optional<std::vector<Rgb>> namedPalette(std::string_view name) {
  if (name == "rainbow") return parseStops("#ff0000,#ff8000,#ffff00,#00ff00,#0080ff,#8000ff");
  if (name == "fire") return parseStops("#ffff55,#ffaa00,#ff5500,#aa0000");
  if (name == "ice") return parseStops("#ffffff,#aaffff,#55aaff,#0055aa");
  if (name == "metal") return parseStops("#ffffff,#aaaaaa,#555555,#aaaaaa,#ffffff");
  return std::nullopt;
}

std::string paletteNames() {
  return "rainbow, fire, ice or metal";
}

Rgb blendAt(const std::vector<Rgb>& stops, double t) {
  if (stops.empty()) return {};
  if (stops.size() == 1) return stops.front();
  const double scaled = std::clamp(t, 0.0, 1.0) * static_cast<double>(stops.size() - 1);
  // The cap keeps from + 1 a valid stop at t = 1. With three stops, t = 0.75 scales to 1.5,
  // halfway from the second to the third; t = 1 scales to 2, is capped to 1 and takes part 1, the
  // last stop exactly.
  const auto from = std::min(static_cast<std::size_t>(scaled), stops.size() - 2);
  const double part = scaled - static_cast<double>(from);
  const auto mix = [&](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * part));
  };
  const Rgb a = stops[from];
  const Rgb b = stops[from + 1];
  return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

ShownColour nearestShown(Rgb colour, ColourDepth depth) {
  if (depth == ColourDepth::truecolor) return {0, colour};
  const int first = depth == ColourDepth::sixteen ? 0 : 16;
  const int last = depth == ColourDepth::sixteen ? 15 : 255;
  int best = first;
  int bestDistance = distance(colour, xtermColour(first));
  for (int index = first + 1; index <= last; ++index) {
    const int d = distance(colour, xtermColour(index));
    // Strictly less, so the lower number stays on a tie.
    if (d < bestDistance) {
      best = index;
      bestDistance = d;
    }
  }
  return {best, xtermColour(best)};
}

double gradientPosition(GradientDirection direction, std::int64_t row, std::int64_t column,
                        std::int64_t top, std::int64_t bottom, std::int64_t left,
                        std::int64_t right) {
  const auto along = [](std::int64_t at, std::int64_t from, std::int64_t to) {
    // A span of one cell or none lies wholly at the first stop, and the division by zero is
    // avoided.
    if (to <= from) return 0.0;
    return std::clamp(static_cast<double>(at - from) / static_cast<double>(to - from), 0.0, 1.0);
  };
  switch (direction) {
    case GradientDirection::down:
      return along(row, top, bottom);
    case GradientDirection::across:
      return along(column, left, right);
    // For rows 1 to 5 and columns 1 to 9 the span is 2 * 4 + 8 = 16; the cell at row 3, column 5
    // lies at 4 + 4 = 8, so at 0.5.
    case GradientDirection::diagonal:
      break;
  }
  // A row of cells is about twice as tall as a cell is wide: rows count double.
  return along(2 * (row - top) + (column - left), 0, 2 * (bottom - top) + (right - left));
}

std::string foregroundParameters(ShownColour colour, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::sixteen:
      // Bit 3 of the index is the brightness, sent as bold, and the low three bits are the hue.
      // SGR numbers red and blue the other way round from the console, hence the swap.
      return (colour.index >= 8 ? "1;3" : "3") +
             std::to_string(console::swapRedAndBlue(colour.index & 7));
    case ColourDepth::xterm256:
      return "38;5;" + std::to_string(colour.index);
    case ColourDepth::truecolor:
      break;
  }
  return "38;2;" + std::to_string(colour.rgb.red) + ";" + std::to_string(colour.rgb.green) + ";" +
         std::to_string(colour.rgb.blue);
}

Rgb rgbOf(ShownColour colour, ColourDepth depth) {
  return depth == ColourDepth::truecolor ? colour.rgb : xtermColour(colour.index);
}

void Extent::take(std::int64_t row, std::int64_t column, std::int64_t count) {
  if (count <= 0) return;
  // bottom above top marks an extent that holds nothing yet. The first cells replace the initial
  // values, since a minimum with the initial 0 would keep row 0 in the extent.
  if (bottom < top) {
    top = bottom = row;
    left = column;
    right = column + count - 1;
    return;
  }
  top = std::min(top, row);
  bottom = std::max(bottom, row);
  left = std::min(left, column);
  right = std::max(right, column + count - 1);
}

ShownColour colourAt(const Gradient& gradient, ColourDepth depth, const Extent& extent,
                     std::int64_t row, std::int64_t column) {
  const double t = gradientPosition(gradient.direction, row, column, extent.top, extent.bottom,
                                    extent.left, extent.right);
  return nearestShown(blendAt(gradient.stops, t), depth);
}

std::string foregroundChange(const std::optional<ShownColour>& from, ShownColour to,
                             ColourDepth depth, int background) {
  // At these depths the sequence states the whole colour, so neither the old colour nor the
  // background matters.
  if (depth != ColourDepth::sixteen) return "\x1b[" + foregroundParameters(to, depth) + "m";
  const bool wasBright = from && from->index >= 8;
  const bool bright = to.index >= 8;
  const std::string base = std::to_string(30 + console::swapRedAndBlue(to.index & 7));
  // A plain "3N" would leave bold on, so only a reset leaves bright. It clears the background too,
  // which is therefore sent again unless it is 0.
  if (wasBright && !bright) {
    const std::string back =
        background != 0 ? std::to_string(40 + console::swapRedAndBlue(background)) + ";" : "";
    return "\x1b[0;" + back + base + "m";
  }
  // Between two bright colours bold is still on, and "1;" is left out.
  return std::string("\x1b[") + (bright && !wasBright ? "1;" : "") + base + "m";
}

ColourDepth depthFromEnvironment(const char* colorterm, const char* term) {
  const std::string_view colours = colorterm == nullptr ? "" : colorterm;
  // COLORTERM is asked first, so "truecolor" wins even when TERM names 256 colours.
  if (colours == "truecolor" || colours == "24bit") return ColourDepth::truecolor;
  const std::string_view name = term == nullptr ? "" : term;
  if (name.find("256") != std::string_view::npos) return ColourDepth::xterm256;
  return ColourDepth::sixteen;
}

}  // namespace cli
