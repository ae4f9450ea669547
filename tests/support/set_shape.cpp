#include "support/set_shape.h"

#include "charset/datafile_writer.h"

namespace testing_support {

std::string testRecord(const SetShape& shape) {
  return charset::encodeRecord(testSource(shape).set);
}

std::vector<std::string> testRecords() {
  std::vector<std::string> records;
  for (int set = 1; set <= state::kSetCount; ++set) {
    records.push_back(testRecord(SetShape{.setNumber = set}));
  }
  return records;
}

std::string testDatafile() {
  std::vector<charset::FontSource> sources;
  for (int set = 1; set <= state::kSetCount; ++set) {
    sources.push_back(testSource(SetShape{.setNumber = set}));
  }
  return charset::buildDatafile(sources);
}

}  // namespace testing_support
