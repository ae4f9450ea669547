#include "cli/figfont_export.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

#include "charset/base_letters.h"
#include "charset/glyph_drawer.h"
#include "cli/text_folding.h"
#include "console/cp437.h"

namespace cli {
namespace {

// ASCII 32-126, then Ä Ö Ü ä ö ü ß: the characters every FIGfont holds, in this order.
constexpr std::array<char32_t, 7> kGermanCodes = {0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF};

bool required(char32_t code) {
  return (code >= 32 && code <= 126) ||
         std::find(kGermanCodes.begin(), kGermanCodes.end(), code) != kGermanCodes.end();
}

// FIGlet 2.2.5 reads font lines of up to 255 bytes, the line end apart; a longer one runs
// into the next.
constexpr std::size_t kFigletLineBytes = 255;

struct FigCharacter {
  char32_t code;
  std::string drawn;  // the code-page-437 characters it is drawn with: one, or its base letters
};

// The characters in the order the file holds them: the required ones, then code 0, then the
// other code-page-437 characters that the text can name and the set draws otherwise than its
// missing character, then the other letters with diacritics, which the text draws by their
// base letters.
std::vector<FigCharacter> charactersOf(const charset::GlyphLookup& glyphs) {
  const auto drawnAs = [&](char32_t code) {
    const std::string_view base = charset::baseLetters(code);
    return base.empty() ? std::string(1, codePage437Of(code)) : std::string(base);
  };
  std::vector<FigCharacter> characters;
  for (char32_t code = 32; code <= 126; ++code) characters.push_back({code, drawnAs(code)});
  for (const char32_t code : kGermanCodes) characters.push_back({code, drawnAs(code)});
  const state::Glyph* missing = &glyphs('\0');
  characters.push_back({0, std::string(1, '\0')});
  for (int byte = 1; byte < 256; ++byte) {
    const char32_t code = console::cp437ToUnicode(static_cast<std::uint8_t>(byte));
    if (console::unicodeToCp437(code) != byte || required(code)) continue;
    if (!charset::baseLetters(code).empty()) continue;
    if (&glyphs(static_cast<char>(byte)) != missing) {
      characters.push_back({code, std::string(1, static_cast<char>(byte))});
    }
  }
  for (char32_t code = 0xC0; code < 0x180; ++code) {
    if (!required(code) && !charset::baseLetters(code).empty()) {
      characters.push_back({code, drawnAs(code)});
    }
  }
  return characters;
}

// The glyph drawn alone at column 1, as code-page-437 rows `width` cells wide.
struct Cells {
  std::vector<std::string> rows;
  bool spills = false;  // it draws something right of its width
};

// Each glyph at the column the one before it moves on to, over what that one drew, as a line
// of text places them.
Cells cellsOf(const charset::GlyphLookup& glyphs, std::string_view drawn, std::int64_t height,
              std::int64_t width) {
  const state::CharacterSet& set = glyphs.set();
  Cells cells;
  cells.rows.assign(static_cast<std::size_t>(height),
                    std::string(static_cast<std::size_t>(width), ' '));
  std::int64_t column = 1;
  for (const char ch : drawn) {
    const state::Glyph& glyph = glyphs(ch);
    charset::forEachGlyphRow(
        set, glyph, 1, column, [&](std::int64_t row, std::int64_t at, std::string_view text) {
          std::string& cellRow = cells.rows[static_cast<std::size_t>(row - 1)];
          for (std::size_t i = 0; i < text.size(); ++i) {
            const std::int64_t cell = at - 1 + static_cast<std::int64_t>(i);
            if (cell >= 0 && cell < static_cast<std::int64_t>(cellRow.size())) {
              cellRow[static_cast<std::size_t>(cell)] = text[i];
            } else if (text[i] != ' ') {
              cells.spills = true;
            }
          }
        });
    column += std::int64_t{glyph.advance} + set.charSpacing;
  }
  return cells;
}

// The lowest glyph row the set draws, 0 when it draws none.
std::int64_t lowestRow(const state::CharacterSet& set) {
  std::int64_t lowest = 0;
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    if (charset::rowPresent(set, k)) lowest = k;
  }
  return lowest;
}

// The first of the candidates that no text holds.
char unusedOf(std::string_view candidates, const std::vector<std::string>& texts) {
  for (const char candidate : candidates) {
    const bool used = std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
      return text.find(candidate) != std::string::npos;
    });
    if (!used) return candidate;
  }
  throw std::runtime_error("no character is left to mark the font's lines");
}

std::string decimal(char32_t code) {
  return std::to_string(static_cast<std::uint32_t>(code));
}

// How a message names a character.
std::string nameOf(char32_t code) {
  if (code == 0) return "the missing character";
  if (code == ' ') return "the blank";
  std::string text;
  console::appendUtf8(text, code);
  return text;
}

std::string joinedNames(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : " ") + names[i];
  return text;
}

}  // namespace

ExportedFigfont exportFigfont(const charset::GlyphLookup& glyphs, const FigfontTitle& title) {
  const state::CharacterSet& set = glyphs.set();
  const std::vector<FigCharacter> characters = charactersOf(glyphs);
  // As tall as a band and the gap under it, so that the lines of a text stand as Kaligron's do.
  const std::int64_t height = std::max<std::int64_t>({set.lineAdvance, lowestRow(set), 1});

  ExportedFigfont font;
  std::vector<std::string> spilling;
  std::vector<std::string> tooLong;
  std::vector<std::vector<std::string>> drawn;  // each character's rows in UTF-8
  std::vector<std::string> everyRow;
  std::int64_t widest = 0;
  for (const FigCharacter& character : characters) {
    std::int64_t advance = 0;
    for (const char ch : character.drawn)
      advance += std::int64_t{glyphs(ch).advance} + set.charSpacing;
    const std::int64_t width = std::max<std::int64_t>(advance, 0);
    const Cells cells = cellsOf(glyphs, character.drawn, height, width);
    const std::string name = nameOf(character.code);
    // A letter drawn by its base letters spills where they do: they are named alone.
    const bool folded = !charset::baseLetters(character.code).empty();
    if ((cells.spills || advance < 0) && !folded) spilling.push_back(name);
    widest = std::max(widest, width);
    drawn.emplace_back();
    bool longLine = false;
    for (const std::string& row : cells.rows) {
      drawn.back().push_back(console::toUtf8(row));
      longLine |= drawn.back().back().size() + 2 > kFigletLineBytes;
      everyRow.push_back(drawn.back().back());
    }
    if (longLine && !folded) tooLong.push_back(name);
  }

  const std::string number = std::to_string(title.set);
  const std::vector<std::string> comments = {
      "Kaligron set " + number + ": " + std::string(title.name),
      "Written by Kaligron " + std::string(title.version) + " with kaligron --export-font " +
          number,
      "Full width: each FIGcharacter is its glyph's advance and the set's letter spacing",
      "wide, so that figlet draws a text as kaligron -f " + number + " does. A character without",
      "a glyph of its own is the set's blank glyph, as in Kaligron; so is character 0.",
  };
  std::vector<std::string> texts = everyRow;
  const char endmark = unusedOf("@#%&*+=~^|!?", everyRow);
  texts.insert(texts.end(), comments.begin(), comments.end());
  texts.emplace_back(1, endmark);
  std::string candidates = "$";
  for (char ch = '!'; ch <= '~'; ++ch) candidates += ch;
  candidates += '\x7f';
  const char hardblank = unusedOf(candidates, texts);

  const std::size_t codeTagged = characters.size() - 102;
  std::string& text = font.text;
  text = "flf2a";
  text += hardblank;
  text += " " + std::to_string(height) + " " +
          std::to_string(std::clamp<std::int64_t>(set.glyphHeight, 1, height)) + " " +
          std::to_string(widest + 2) + " -1 " + std::to_string(comments.size()) + " 0 0 " +
          std::to_string(codeTagged) + "\n";
  for (const std::string& comment : comments) text += comment + "\n";
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (i >= 102) {
      const char32_t code = characters[i].code;
      text += decimal(code) + (code == 0 ? "  missing character\n" : "  " + nameOf(code) + "\n");
    }
    const std::vector<std::string>& rows = drawn[i];
    for (std::size_t k = 0; k < rows.size(); ++k) {
      text += rows[k];
      text += endmark;
      if (k + 1 == rows.size()) text += endmark;
      text += '\n';
    }
  }

  if (!spilling.empty()) {
    font.differences.push_back("the glyphs of " + joinedNames(spilling) +
                               " reach past their advance and the letter spacing: full width "
                               "draws each within its own columns");
  }
  if (set.lineAdvance < lowestRow(set)) {
    font.differences.push_back("its lines overlap (" + std::to_string(set.lineAdvance) +
                               " rows apart, " + std::to_string(lowestRow(set)) +
                               " rows drawn): full width stacks them");
  }
  if (!tooLong.empty()) {
    font.differences.push_back("the glyphs of " + joinedNames(tooLong) +
                               " make font lines longer than the " +
                               std::to_string(kFigletLineBytes) + " bytes FIGlet 2.2.5 reads");
  }
  return font;
}

}  // namespace cli
