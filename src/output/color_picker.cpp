#include "output/color_picker.h"

#include "console/frames.h"
#include "console/layout.h"
#include "output/ansi_prefix.h"
#include "output/ansi_preview.h"

namespace output {
namespace {

namespace scan = console::scan;

// Up and Down skip 0, 8, 16 and 24, which would draw black or dark grey letters.
int nextForeground(int foreground) {
  ++foreground;
  if (foreground == 8 || foreground == 16 || foreground == 24) ++foreground;
  return foreground >= 32 ? 1 : foreground;
}

int previousForeground(int foreground) {
  --foreground;
  if (foreground == 8 || foreground == 16 || foreground == 24) --foreground;
  return foreground <= 0 ? 31 : foreground;
}

void drawSample(console::Console& console, const OutputColors& colors) {
  console.setColors(colors.foreground, colors.background);
  console.placeCursor(21, 38);
  console.printLine(" COLOR ");
}

void drawPicker(console::Console& console, const console::Palette& palette,
                const OutputColors& colors) {
  console.setColors(palette.bodyColors);
  console.placeCursor(18, 2);
  console.printLine(console::blanks(77));
  console::drawBox(console, {.top = 17,
                             .bottom = 19,
                             .left = 9,
                             .right = 72,
                             .colors = palette.pickerColors,
                             .fill = true});

  console.placeCursor(18, 13);
  const auto piece = [&](console::ColorPair pair, std::string_view text) {
    console.setColors(pair);
    console.printText(text);
  };
  piece(palette.pickerColors, "<");
  piece(palette.pickerKeyColors, "\x18 \x19");
  piece(palette.pickerColors, "> Fg     <");
  piece(palette.pickerKeyColors, "\x1A \x1B");
  piece(palette.pickerColors, "> Bg        <");
  piece(palette.pickerKeyColors, "F5");
  piece(palette.pickerColors, "> Preview   <");
  piece(palette.pickerKeyColors, "F10");
  piece(palette.pickerColors, "> Finish");
  console.lineEnd();

  console.setColors(console::kReverseColors);
  console.placeCursor(18, 21);
  console.printNumber(colors.foreground);
  console.printLine(" ");
  console.placeCursor(18, 34);
  console.printNumber(colors.background, true);

  console.setColors(console::kPlainColors);
  for (int row = 20; row <= 22; ++row) {
    console.placeCursor(row, 32);
    console.printText(console::blanks(19));
  }
  drawSample(console, colors);
}

// The numbers are redrawn over the old ones; a one-digit foreground wipes the second digit.
void refreshFields(console::Console& console, const OutputColors& colors) {
  console.setColors(console::kReverseColors);
  console.placeCursor(18, 21);
  console.printNumber(colors.foreground);
  if (colors.foreground < 10) console.printLine(" ");
  console.placeCursor(18, 34);
  console.printNumber(colors.background, true);
  drawSample(console, colors);
}

// Up and Down run through the foregrounds, Left and Right through the backgrounds. The key is a
// keyNumber, where a letter and a scan code share one number space, so "H", "P", "K" and "M"
// act as the arrows.
void changeColors(int key, OutputColors& colors) {
  switch (key) {
    case scan::up:
      colors.foreground = nextForeground(colors.foreground);
      break;
    case scan::down:
      colors.foreground = previousForeground(colors.foreground);
      break;
    case scan::left:
      colors.background = colors.background <= 0 ? 7 : colors.background - 1;
      break;
    case scan::right:
      colors.background = colors.background >= 7 ? 0 : colors.background + 1;
      break;
    default:
      break;
  }
}

}  // namespace

std::string chooseOutputColors(console::Console& console, const console::Palette& palette,
                               OutputColors& colors, const charset::GlyphLookup& glyphs,
                               const state::TextLayout& text) {
  drawPicker(console, palette, colors);
  std::string prefix;
  for (;;) {
    const int key = console.waitKey().number;
    if (key == console::ascii::enter || key == scan::f10) {
      prefix = ansiPrefixFor(colors.foreground, colors.background);
      break;
    }
    if (key == console::ascii::esc) break;
    if (key == scan::f5) {
      previewAnsi(console, glyphs, text, ansiPrefixFor(colors.foreground, colors.background));
    } else {
      changeColors(key, colors);
      refreshFields(console, colors);  // after any other key too
    }
  }
  console.setColors(palette.bodyColors);
  for (int row = 17; row <= 22; ++row) {
    console.placeCursor(row, 2);
    console.printLine(console::blanks(77));
  }
  return prefix;
}

}  // namespace output
