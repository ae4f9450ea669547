// Stub until the writer lands.
#include "output/writer.h"
namespace output {
void writeTextToFile(console::Console&, state::ProgramState& st) { st.keepMenuScreen = -1; }
}  // namespace output
