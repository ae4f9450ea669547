#include "app/exit_screen.h"

#include "app/art.h"

namespace app {

void showExitScreen(console::Console& console, const console::Palette& palette) {
  console.setColors(console::kPlainColors);
  console.clearScreen();
  console.hideCursor();
  console.setColors(palette.logoColors);
  for (int i = 0; i < static_cast<int>(kExitLogo.size()); ++i) {
    console.placeCursor(7 + i, 12);
    console.printLine(cp437(kExitLogo[static_cast<std::size_t>(i)]));
  }
  console.setColors(palette.accentColors);
  console.placeCursor(5, 22);
  console.printLine(kBannerLine);
  console.setColors(palette.versionColors);
  console.placeCursor(5, 32);
  console.printLine(kVersion);
}

}  // namespace app
