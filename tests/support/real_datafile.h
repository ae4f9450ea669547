// The built datafile as records, so a test can damage one set and lay the file out again
// exactly as the builder does.
#pragma once

#include <string>
#include <vector>

#include "charset/datafile.h"
#include "fontkit/datafile_writer.h"

namespace testsupport {

// Set `set` as the loader reads it from the datafile at `path`.
inline state::CharacterSet loadedSet(const std::string& path, int set) {
  charset::Datafile datafile;
  datafile.path = path;
  charset::openDatafile(datafile);
  datafile.currentSet = set;
  charset::loadCharacterSet(datafile);
  return datafile.characterSet;
}

// Every set of the datafile at `path`, encoded again by the builder.
inline std::vector<std::string> datafileRecords(const std::string& path) {
  std::vector<std::string> records;
  for (int set = 1; set <= state::kSetCount; ++set) {
    records.push_back(fontkit::encodeRecord(loadedSet(path, set)));
  }
  return records;
}

}  // namespace testsupport
