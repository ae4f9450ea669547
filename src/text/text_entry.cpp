// The text entry screen: one field per line the set allows, of letters and blanks, and with
// the extension of digits and punctuation marks as well.
#include "text/text_entry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "charset/base_letters.h"
#include "console/edit_field.h"
#include "console/frames.h"
#include "console/keys.h"
#include "console/layout.h"
#include "console/prompt_text.h"
#include "state/extra_glyphs.h"
#include "text/glyph_sample.h"
#include "text/render.h"
#include "text/text_lines.h"

namespace text {
namespace {

using console::printAt;

constexpr int kFirstFieldRow = 3;
// The field's end keys, as keyCode values; the filters below take character codes instead.
constexpr int kEnter = console::ascii::enter, kEsc = console::ascii::esc,
              kUp = console::extendedKeyCode(console::scan::up),
              kDown = console::extendedKeyCode(console::scan::down),
              kF5 = console::extendedKeyCode(console::scan::f5),
              kF10 = console::extendedKeyCode(console::scan::f10);
constexpr char kArrowUp = '\x18', kArrowDown = '\x19', kArrowRight = '\x1A', kArrowLeft = '\x1B';

constexpr int kEndKeys[] = {kEnter, kEsc, kUp, kDown, kF5, kF10};

using EditBuffers = std::array<std::string, state::kMaxTextLines>;

// A set claiming more than the screen holds still gets a field that fits on it.
int fieldWidth(const state::CharacterSet& set) {
  return std::clamp(charsPerLine(set), 1, 78);
}

void printLabelled(console::Console& console, int row, int column, std::string_view label,
                   int number) {
  console.placeCursor(row, column);
  console.printText(label);
  console.printNumber(number, true);
}

int extra(int character) {
  return character > 0 && character < 128 && state::extraIndex(static_cast<char>(character)) >= 0
             ? character
             : 0;
}

int capitalsBlankAndExtras(int character) {
  if (const int taken = console::capitalsAndBlank(character)) return taken;
  return extra(character);
}

// Under the extension the letters stay as typed, and a letter with diacritics is taken too: it
// is drawn by its base letters.
int lettersAsTypedAndBlank(int character) {
  if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
      character == ' ') {
    return character;
  }
  const bool accented =
      character >= 0x80 && character <= 0xFF &&
      !charset::baseLettersOfCodePage437(static_cast<unsigned char>(character)).empty();
  return accented ? character : 0;
}

int lettersAsTypedBlankAndExtras(int character) {
  if (const int taken = lettersAsTypedAndBlank(character)) return taken;
  return extra(character);
}

// What the fields take, on rows 11 and 12: the marks in the key colours, one blank apart, so
// that each stands alone.
void drawCharacterLegend(console::Console& console, const console::Palette& palette,
                         const EntryCharacters& characters) {
  if (!characters.extras) {
    printAt(console, 11, 28, "Letters and Spaces ONLY");
    if (!characters.unavailable.empty()) {
      printAt(console, 12, console::centredColumn(static_cast<int>(characters.unavailable.size())),
              characters.unavailable);
    }
    return;
  }
  constexpr std::string_view kMarks = state::kExtraCharacters.substr(10);
  printAt(console, 11, 28, "Letters, Spaces, Digits");
  const int width = 3 + static_cast<int>(2 * kMarks.size());
  console.placeCursor(12, console::centredColumn(width));
  console.printText("and");
  for (const char mark : kMarks) {
    console.printText(" ");
    console.setColors(palette.keyColors);
    console.printText(std::string(1, mark));
    console.setColors(palette.bodyColors);
  }
}

void drawLegend(console::Console& console, const console::Palette& palette,
                const state::CharacterSet& set, const EntryCharacters& characters) {
  drawCharacterLegend(console, palette, characters);
  printLabelled(console, 13, 37, "Set", set.setNumber);
  printLabelled(console, 14, 21, "Maximun characters per line .........", set.maxCharsPerLine);
  printLabelled(console, 15, 21, "Maximun number of lines per screen ..", set.maxLinesPerScreen);
  printAt(console, 17, 34, "Editing Keys");
  console.placeCursor(18, 16);
  console.printText("<Home, End, Backspace, Return, Ins, ");
  console.printText(std::string{kArrowUp} + "  " + kArrowDown + "  " + kArrowRight + "  " +
                    kArrowLeft);
  console.printLine(" >");
  printAt(console, 20, 30, "<F5>........Preview");
  printAt(console, 21, 30, "<F10>.......Finish");
  printAt(console, 22, 30, "<Esc>.......Abort (nulls text)");

  console::markKeys(console, palette,
                    {{18, 17, "Home"},
                     {18, 23, "End"},
                     {18, 28, "Backspace"},
                     {18, 39, "Return"},
                     {18, 47, "Ins"},
                     {18, 52, std::string{kArrowUp}},
                     {18, 55, std::string{kArrowDown}},
                     {18, 58, std::string{kArrowRight}},
                     {18, 61, std::string{kArrowLeft}},
                     {20, 31, "F5"},
                     {21, 31, "F10"},
                     {22, 31, "Esc"}});
}

// The whole screen, with the fields filled from the text.
void drawEntryScreen(console::Console& console, const console::Palette& palette,
                     const state::CharacterSet& set, const EntryCharacters& characters,
                     const state::TextLayout& text, EditBuffers& buffers) {
  console.setColors(palette.bodyColors);
  console.clearScreen();
  console::drawScreenFrame(console);
  drawGlyphSample(console, palette, set, 1);
  console.setColors(palette.bodyColors);
  drawLegend(console, palette, set, characters);

  const int width = fieldWidth(set);
  const int column = console::centredColumn(width);
  for (int i = 1; i <= shownLineCount(set); ++i) {
    const int row = kFirstFieldRow + i - 1;
    buffers.at(static_cast<std::size_t>(i - 1)) = shownPart(set, text.lines(i));
    console.setColors(console::kReverseColors);
    console.placeCursor(row, column);
    console.printText(console::blanks(width));
    console.setColors(palette.bodyColors);
    console.printText(" Line");
    console.printNumber(i, true);
    console.setColors(console::kReverseColors);
    printAt(console, row, column, buffers.at(static_cast<std::size_t>(i - 1)));
  }
}

void storeText(const state::CharacterSet& set, state::TextLayout& text, const EditBuffers& buffers,
               bool keepCase) {
  for (int i = 1; i <= shownLineCount(set); ++i) {
    const std::string& buffer = buffers.at(static_cast<std::size_t>(i - 1));
    text.lines(i) = keepCase ? charset::withBaseLetters(buffer) : console::upperCased(buffer);
    cutLine(set, text.lines(i));
    text.offsets(i) = 0;
  }
}

}  // namespace

console::CharacterFilter entryFilter(bool extras, bool keepCase) {
  if (keepCase) return extras ? lettersAsTypedBlankAndExtras : lettersAsTypedAndBlank;
  return extras ? capitalsBlankAndExtras : console::capitalsAndBlank;
}

int longestLineWidth(const charset::GlyphLookup& glyphs, const state::TextLayout& text) {
  const state::CharacterSet& set = glyphs.set();
  std::int64_t result = 0;
  for (int i = 1; i <= shownLineCount(set); ++i) {
    const std::string_view line = shownPart(set, text.lines(i));
    // One column between neighbours; an empty line comes to -1 and never wins.
    std::int64_t width = static_cast<std::int64_t>(line.size()) - 1;
    for (char ch : line) {
      const state::Glyph& glyph = glyphs(ch);
      width += rowLength(glyph, 1) + glyph.advance;
    }
    result = std::max(result, width);
  }
  return static_cast<int>(std::min<std::int64_t>(result, std::numeric_limits<int>::max()));
}

void enterText(console::Console& console, const console::Palette& palette,
               console::EditModes& modes, const charset::GlyphLookup& glyphs,
               state::TextLayout& text, const EntryCharacters& characters) {
  const state::CharacterSet& set = glyphs.set();
  const console::CharacterFilter filter = entryFilter(characters.extras, characters.keepCase);
  EditBuffers buffers;
  const int width = fieldWidth(set);
  const int column = console::centredColumn(width);
  drawEntryScreen(console, palette, set, characters, text, buffers);
  int line = 1;
  for (;;) {
    const int row = kFirstFieldRow + line - 1;
    std::string& buffer = buffers.at(static_cast<std::size_t>(line - 1));
    console.placeCursor(row, column);
    console.setColors(console::kReverseColors);
    const console::EditResult edited =
        console::EditField(console, modes, buffer, column, column + width - 1,
                           {.endKeys = kEndKeys, .filter = filter});
    buffer = edited.text;
    printAt(console, row, column, buffer);

    switch (edited.key) {
      case kEsc:
        for (int i = 1; i <= shownLineCount(set); ++i) {
          text.lines(i).clear();
          text.offsets(i) = 0;
        }
        console.setColors(console::kPlainColors);
        return;
      case kUp:
        line = std::max(line - 1, 1);
        continue;
      case kDown:
      case kEnter:
        line = std::min(line + 1, std::max(shownLineCount(set), 1));
        continue;
      default:
        break;  // F5 or F10
    }

    console.setColors(console::kPlainColors);
    storeText(set, text, buffers, characters.keepCase);
    if (edited.key == kF5) {
      renderText(console, glyphs, text, RenderMode::preview);
    } else {
      // The estimate only decides whether the real check is worth drawing.
      if (longestLineWidth(glyphs, text) <= 80 ||
          !renderText(console, glyphs, text, RenderMode::longLineCheck)) {
        return;
      }
    }
    drawEntryScreen(console, palette, set, characters, text, buffers);
    line = 1;
  }
}

}  // namespace text
