#include "app/display.h"

namespace app {

void detectDisplay(const console::Console& console, ProgramState& program, const Options& options) {
  const console::DisplayFacts facts = console.displayFacts();
  // "/NC" changes the palette only: the writer still offers colours on a colour display.
  program.colorDisplay = !facts.monochromeAdapter;
  const bool monochrome = options.noColor || facts.monochromeAdapter;
  program.palette = monochrome ? console::Palette::monochrome() : console::Palette::colour();
}

}  // namespace app
