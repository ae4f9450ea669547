// Stub until the selection screen lands.
#include "charset/selection_screen.h"
namespace charset {
void selectCharacterSet(console::Console&, state::ProgramState&) {}
}  // namespace charset
