// The sixteen colours of the text screen by name and number, and their RGB values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

// The VGA text colours in the console's numbering (1 blue, 4 red, 6 brown, 14 yellow).
inline constexpr std::array<Rgb, 16> kTextColours = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xaa},
    {0x00, 0xaa, 0x00},
    {0x00, 0xaa, 0xaa},
    {0xaa, 0x00, 0x00},
    {0xaa, 0x00, 0xaa},
    {0xaa, 0x55, 0x00},
    {0xaa, 0xaa, 0xaa},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xff},
    {0x55, 0xff, 0x55},
    {0x55, 0xff, 0xff},
    {0xff, 0x55, 0x55},
    {0xff, 0x55, 0xff},
    {0xff, 0xff, 0x55},
    {0xff, 0xff, 0xff},
}};

// The names, by number, as the help and the manual list them.
inline constexpr std::array<std::string_view, 16> kColourNames = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light-grey",    "dark-grey", "light-blue", "light-green", "light-cyan",
    "light-red", "light-magenta", "yellow",    "white",
};

// A colour's number from its name (any case; '-', '_' and blanks ignored; "gray" for
// "grey", "bright" for "light") or from a number 0-15.
std::optional<int> colourNumber(std::string_view text);

// "black, blue, ..., white": for a refusal.
std::string colourNameList();

// #RRGGBB, or nothing.
std::optional<Rgb> hexColour(std::string_view text);

}  // namespace cli
