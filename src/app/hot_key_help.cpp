#include "app/hot_key_help.h"

#include <string>
#include <string_view>

#include "app/main_menu.h"
#include "console/frames.h"

namespace app {

void hotKeyHelp(console::Console& console) {
  console.saveScreen();
  // Fixed colours, not the palette: the page looks the same on every display.
  console::drawBox(console, {.top = 2,
                             .bottom = 23,
                             .left = 4,
                             .right = 77,
                             .lines = console::BoxLines::doubleLine,
                             .colors = console::kReverseColors,
                             .fill = true});
  console.setColors(console::kReverseColors);
  auto line = [&](int row, int column, std::string_view text) {
    console.placeCursor(row, column);
    console.printLine(text);
  };
  line(3, 36, "Hot Keys");
  line(5, 35, "Main Menu");
  for (int row = 6; const MenuEntry& entry : kMenuEntries) {
    line(row, 32, entry.label);
    line(row, 28, std::string("<") + entry.hotLetter + ">");
    ++row;
  }
  line(14, 28, "<X>  Quick exit - no prompt");
  line(16, 29, "Center/Tab Text Screen");
  line(17, 19, "At the 'Line number to center/tab:' prompt");
  line(18, 22, "<Alt-(Line no.)> will center that line");
  line(19, 22, "<Alt-1> will center line 1");
  console.placeCursor(22, 35, console::Visibility::shown);
  console.printText("Press <Esc> ");
  while (console.waitKey().number != console::ascii::esc) {
  }
  console.hideCursor();
  console.restoreScreen();
}

}  // namespace app
