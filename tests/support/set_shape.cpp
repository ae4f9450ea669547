#include "support/set_shape.h"

#include "fontkit/datafile_writer.h"

namespace testsupport {

std::string testRecord(const SetShape& shape) {
  return fontkit::encodeRecord(testSource(shape).set);
}

std::vector<std::string> testRecords() {
  std::vector<std::string> records;
  for (int set = 1; set <= state::kSetCount; ++set) {
    records.push_back(testRecord(SetShape{.setNumber = set}));
  }
  return records;
}

std::string testDatafile() {
  std::vector<fontkit::FontSource> sources;
  for (int set = 1; set <= state::kSetCount; ++set) {
    sources.push_back(testSource(SetShape{.setNumber = set}));
  }
  return fontkit::buildDatafile(sources);
}

}  // namespace testsupport
