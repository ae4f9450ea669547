#include "charset/datafile_check.h"

#include <cstdio>
#include <string_view>

#include "charset/datafile.h"
#include "charset/field_reader.h"
#include "charset/set_offsets.h"

namespace charset {
namespace {

// The separator line before a record holds exactly the byte 0x01.
bool separatorStands(std::FILE* testChannel, int set) {
  if (std::fseek(testChannel, setPosition(set) - kSeparatorDistance - 1, SEEK_SET) != 0) {
    return false;
  }
  FieldReader reader(testChannel);
  std::string_view field;
  return reader.readString(field) == FieldStatus::ok && field == std::string_view("\x01", 1);
}

bool recordStands(std::FILE* testChannel, Datafile& datafile) {
  if (!separatorStands(testChannel, datafile.currentSet)) return false;
  try {
    loadCharacterSet(datafile);
  } catch (const DatafileError&) {
    return false;
  }
  return true;
}

}  // namespace

std::optional<int> checkRecords(const std::string& path, const RecordProgress& progress) {
  Datafile datafile;
  datafile.path = path;
  openDatafile(datafile);
  std::string problem;
  const state::OpenFile testChannel = state::openRegularFile(path, problem);
  if (!testChannel) throw DatafileError(problem);
  for (int& set = datafile.currentSet; set <= state::kSetCount; ++set) {
    if (progress.testing) progress.testing(set);
    if (!recordStands(testChannel.get(), datafile)) return set;
    if (progress.stood) progress.stood(set);
  }
  return std::nullopt;
}

}  // namespace charset
