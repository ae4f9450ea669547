// Stub until the integrity test lands.
#include "charset/integrity_test.h"
namespace charset {
bool runIntegrityTest(console::Console&, state::ProgramState&) { return true; }
}  // namespace charset
