#include "output/color_picker.h"

#include "console/frames.h"
#include "console/layout.h"
#include "output/ansi_prefix.h"
#include "output/ansi_preview.h"

namespace output {
namespace {

constexpr int kEnter = 13, kEsc = 27, kF5 = 63, kF10 = 68, kUp = 72, kDown = 80, kLeft = 75,
              kRight = 77;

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

void drawSample(console::Console& console, const state::ProgramState& st) {
  console.setColors(st.outputForeground, st.outputBackground);
  console.placeCursor(21, 38);
  console.printLine(" COLOR ");
}

void drawPicker(console::Console& console, const state::ProgramState& st) {
  const state::Palette& palette = st.palette;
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
  const auto piece = [&](console::ColorPair colors, std::string_view text) {
    console.setColors(colors);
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

  console.setColors(0, 7);
  console.placeCursor(18, 21);
  console.printNumber(st.outputForeground);
  console.printLine(" ");
  console.placeCursor(18, 34);
  console.printNumber(st.outputBackground, true);

  console.setColors(7, 0);
  for (int row = 20; row <= 22; ++row) {
    console.placeCursor(row, 32);
    console.printText(console::blanks(19));
  }
  drawSample(console, st);
}

// The numbers are redrawn over the old ones; a one-digit foreground wipes the second digit.
void refreshFields(console::Console& console, const state::ProgramState& st) {
  console.setColors(0, 7);
  console.placeCursor(18, 21);
  console.printNumber(st.outputForeground);
  if (st.outputForeground < 10) console.printLine(" ");
  console.placeCursor(18, 34);
  console.printNumber(st.outputBackground, true);
  drawSample(console, st);
}

}  // namespace

void chooseOutputColors(console::Console& console, state::ProgramState& st) {
  drawPicker(console, st);
  for (bool picking = true; picking;) {
    switch (console.waitKey().number) {
      case kEnter:
      case kF10:
        buildAnsiPrefix(st);
        picking = false;
        continue;
      case kF5:
        buildAnsiPrefix(st);
        previewAnsi(console, st);
        continue;
      case kEsc:
        st.ansiPrefix.clear();
        picking = false;
        continue;
      case kUp:
        st.outputForeground = nextForeground(st.outputForeground);
        break;
      case kDown:
        st.outputForeground = previousForeground(st.outputForeground);
        break;
      case kLeft:
        st.outputBackground = st.outputBackground <= 0 ? 7 : st.outputBackground - 1;
        break;
      case kRight:
        st.outputBackground = st.outputBackground >= 7 ? 0 : st.outputBackground + 1;
        break;
      default:
        break;
    }
    refreshFields(console, st);
  }
  console.setColors(st.palette.bodyColors);
  for (int row = 17; row <= 22; ++row) {
    console.placeCursor(row, 2);
    console.printLine(console::blanks(77));
  }
}

}  // namespace output
