// Test sets that draw digits and punctuation too, and a datafile with its extension, so the
// tests of the extension never depend on the real fonts' artwork.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fontkit/datafile_writer.h"
#include "fontkit/extension_writer.h"
#include "support/set_shape.h"
#include "support/temp_folder.h"

namespace testsupport {

// A test set's lower case, for SetShape::extraCharacters: each letter one cell of itself a row.
inline constexpr std::string_view kLowerCase = "abcdefghijklmnopqrstuvwxyz";

// A test set of seven rows that keeps every rule, for sets with room for it (46).
inline const SetShape kSevenRows = {.glyphHeight = 7,
                                    .maxLinesPerScreen = 3,
                                    .lineAdvance = 8,
                                    .sampleRows = 2,
                                    .sampleColumns = 13,
                                    .sizeRows = 7};

// The 54 sources of a datafile, `shape` giving each set its shape and its digits and
// punctuation; the set number is filled in.
inline std::vector<fontkit::FontSource> sourcesWith(const std::function<SetShape(int set)>& shape) {
  std::vector<fontkit::FontSource> sources;
  for (int set = 1; set <= 54; ++set) {
    SetShape s = shape(set);
    s.setNumber = set;
    sources.push_back(testSource(s));
  }
  return sources;
}

inline std::vector<const fontkit::FontSource*> pointersTo(
    const std::vector<fontkit::FontSource>& sources) {
  std::vector<const fontkit::FontSource*> pointers;
  for (const fontkit::FontSource& source : sources) pointers.push_back(&source);
  return pointers;
}

inline std::vector<std::string> extraParts(const std::vector<fontkit::FontSource>& sources) {
  std::vector<std::string> parts;
  for (int set = 1; set <= 54; ++set) {
    parts.push_back(fontkit::encodeExtraPart(sources[static_cast<std::size_t>(set - 1)], set));
  }
  return parts;
}

inline std::vector<std::string> lowerCaseParts(const std::vector<fontkit::FontSource>& sources) {
  std::vector<std::string> parts;
  for (int set = 1; set <= 54; ++set) {
    parts.push_back(fontkit::encodeLowerCasePart(sources[static_cast<std::size_t>(set - 1)], set));
  }
  return parts;
}

// Writes "$SETDATA" and "$SETDATA.EXT" of the sources into the folder; the datafile's path.
inline std::string writeDatafileWithExtension(const TempFolder& folder,
                                              const std::vector<fontkit::FontSource>& sources) {
  folder.write("$SETDATA.EXT", fontkit::buildExtension(pointersTo(sources)));
  return folder.write("$SETDATA", fontkit::buildDatafile(sources));
}

}  // namespace testsupport
