#include "app/display.h"

namespace app {

void detectDisplay(const console::Console& console, ProgramState& st, const Options& options) {
  const console::DisplayFacts facts = console.displayFacts();
  st.checkDatafile = options.checkDatafile;
  st.extraGlyphs = options.extraGlyphs;
  // "/NC" changes the palette only: the writer still offers colours on a colour display.
  st.colorDisplay = !facts.monochromeAdapter;
  const bool monochrome = options.noColor || facts.monochromeAdapter;
  st.palette = monochrome ? console::Palette::monochrome() : console::Palette::colour();
}

}  // namespace app
