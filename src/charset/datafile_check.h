// "/CHK": whether a set record stands where it must and loads.
#pragma once

#include <cstdio>

#include "state/program_state.h"

namespace charset {

// The test of one record, set currentSet: the separator line stands before it, read through
// `testChannel`, and the set loads through the datafileChannel.
bool recordStands(std::FILE* testChannel, state::ProgramState& st);

}  // namespace charset
