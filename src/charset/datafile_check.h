// "/CHK": whether every set record stands where it must and loads.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace charset {

// What the check tells as it goes.
struct RecordProgress {
  std::function<void(int set)> testing;  // before a set's record is tested
  std::function<void(int set)> stood;    // after it, when it stands
};

// Tests sets 1 to 54 in turn, on a datafile channel and a second one of its own to read the
// separator line before each record, both opened here from `path`: the line holds exactly the
// byte 0x01, and the set loads. The first set that does not stand, or nothing when all do.
// Throws DatafileError, with the reason, when the file cannot be opened.
std::optional<int> checkRecords(const std::string& path, const RecordProgress& progress = {});

}  // namespace charset
