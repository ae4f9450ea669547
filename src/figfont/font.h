// A FIGfont in memory: its header fields, comments and characters, as the file gave them.
// Sub-characters are Unicode characters: FIGlet reads both flf2a and tlf2a files as UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace figfont {

enum class FontKind { flf, tlf };

// What the file's bytes were: UTF-8, or (an flf2a font only) Latin-1, the format's own
// character set, which older fonts use for their German letters.
enum class TextEncoding { utf8, latin1 };

// One character's drawing: its rows, all of one width, one after another.
struct Glyph {
  std::u32string cells;
  std::size_t columns = 0;
  std::size_t height = 0;

  std::size_t width() const { return columns; }
  std::u32string_view row(std::size_t r) const {
    return std::u32string_view(cells).substr(r * columns, columns);
  }
  std::vector<std::u32string> rows() const {
    std::vector<std::u32string> all;
    for (std::size_t r = 0; r < height; ++r) all.emplace_back(row(r));
    return all;
  }
};

struct Font {
  FontKind kind = FontKind::flf;
  TextEncoding encoding = TextEncoding::utf8;
  char32_t hardblank = U'$';
  int height = 1;
  int baseline = 1;
  int maxLength = 1;
  int oldLayout = 0;
  std::optional<int> printDirection;  // 0 left to right, 1 right to left
  std::optional<int> fullLayout;
  std::optional<long> codetagCount;
  std::vector<std::string> comments;
  // Character code -> its drawing; a later one of the same code replaces the earlier.
  std::unordered_map<std::int32_t, Glyph> glyphs;

  const Glyph* find(std::int32_t code) const {
    const auto found = glyphs.find(code);
    return found == glyphs.end() ? nullptr : &found->second;
  }
};

// The layout bits of the full-layout field (FIGlet's own names for them).
namespace layout_bits {
inline constexpr int equal = 1;
inline constexpr int lowline = 2;
inline constexpr int hierarchy = 4;
inline constexpr int pair = 8;
inline constexpr int bigX = 16;
inline constexpr int hardblank = 32;
inline constexpr int rules = 63;
inline constexpr int kern = 64;
inline constexpr int smush = 128;
}  // namespace layout_bits

// The horizontal layout the font asks for by default: its full layout, or what its old
// layout means when the full one is absent.
int defaultLayout(const Font& font);

// The 102 characters every font holds, in the file's order.
inline constexpr int kRequiredCount = 102;
std::int32_t requiredCode(int index);

}  // namespace figfont
