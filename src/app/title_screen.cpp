#include "app/title_screen.h"

#include "app/art.h"
#include "console/frames.h"

namespace app {

using console::Visibility;

void showTitleScreen(console::Console& console, const console::Palette& palette) {
  console.setColors(palette.bodyColors);
  console.clearScreen();
  console::drawScreenFrame(console);
  console.placeCursor(8, 22, Visibility::hidden);
  console.printLine(kBannerLine);

  console.setColors(palette.keyColors);
  for (int i = 0; i < static_cast<int>(kTitleLogo.size()); ++i) {
    console.placeCursor(10 + i, 20);
    console.printLine(cp437(kTitleLogo[static_cast<std::size_t>(i)]));
  }

  console.setColors(palette.bodyColors);
  console.placeCursor(24, 33, Visibility::shown);
  console.printText("Press <Return> ");
  console.setColors(palette.titleKeyColors);
  console.placeCursor(24, 40);
  console.printText("Return");
  console.placeCursor(24, 48);
  for (;;) {
    const int number = console.waitKey().number;
    if (number == console::ascii::enter || number == console::ascii::esc) break;
  }
  console.hideCursor();
}

}  // namespace app
