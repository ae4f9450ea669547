// Stub until the loader lands.
#include "charset/datafile.h"
namespace charset {
bool locateDatafile(console::Console&, state::ProgramState&) { return true; }
void openDatafile(state::ProgramState&) {}
void closeDatafile(state::ProgramState& st) { st.datafileChannel.reset(); }
void loadCharacterSet(state::ProgramState&) {}
}  // namespace charset
