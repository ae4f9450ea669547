// Stub until the text entry screen lands.
#include "text/text_entry.h"
namespace text {
void enterText(console::Console&, state::ProgramState&) {}
void drawGlyphSample(console::Console&, state::ProgramState&, int) {}
int longestLineWidth(state::ProgramState&) { return 0; }
}  // namespace text
