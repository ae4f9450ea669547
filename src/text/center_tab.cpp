// Stub until the Center/Tab screen lands.
#include "text/center_tab.h"
namespace text {
void centerText(console::Console&, state::ProgramState&) {}
}  // namespace text
