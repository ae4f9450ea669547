// "/CHK": whether a set record stands where it must and loads.
#pragma once

#include <cstdio>

#include "charset/datafile.h"

namespace charset {

// The test of one record, set currentSet: the separator line stands before it, read through
// `testChannel`, and the set loads through the datafile's own channel.
bool recordStands(std::FILE* testChannel, Datafile& datafile);

}  // namespace charset
