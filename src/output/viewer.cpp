// Stub until the viewer lands.
#include "output/viewer.h"
namespace output {
void viewWorkingFile(console::Console&, state::ProgramState& st) { st.keepMenuScreen = -1; }
}  // namespace output
