// Stub until the colour picker lands.
#include "output/color_picker.h"
namespace output {
void chooseOutputColors(console::Console&, state::ProgramState&) {}
void buildAnsiPrefix(state::ProgramState&) {}
void previewAnsi(console::Console&, state::ProgramState&) {}
}  // namespace output
