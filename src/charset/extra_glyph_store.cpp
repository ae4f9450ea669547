#include "charset/extra_glyph_store.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "charset/datafile_error.h"
#include "charset/drawable_set.h"
#include "charset/extension_layout.h"
#include "charset/field_reader.h"
#include "charset/set_offsets.h"

namespace charset {
namespace {

using Starts = std::array<std::int64_t, state::kSetCount + 1>;

[[noreturn]] void fail(const std::string& problem) {
  throw DatafileError(problem);
}

int readNumber(FieldReader& reader, const std::string& place) {
  std::int16_t value = 0;
  const FieldStatus status = reader.readInteger(value);
  if (status != FieldStatus::ok) fail(place + fieldProblem(status, reader));
  return value;
}

// A value used as a length, a count or a loop bound.
int readBounded(FieldReader& reader, const std::string& place, int low, int high) {
  const int value = readNumber(reader, place);
  if (value < low || value > high) {
    fail(place + " holds " + std::to_string(value) + ", outside " + std::to_string(low) + "-" +
         std::to_string(high));
  }
  return value;
}

Starts readIndex(std::string_view bytes) {
  FieldReader reader(bytes);
  std::string_view marker;
  const FieldStatus status = reader.readString(marker);
  if (status != FieldStatus::ok) fail("the index" + fieldProblem(status, reader));
  if (marker != kExtensionMarker) {
    fail("it does not begin with \"" + std::string(kExtensionMarker) + "\"");
  }
  const int layout = readNumber(reader, "the index: field layout");
  if (layout != kExtensionLayout) {
    fail("its layout is " + std::to_string(layout) + ", this program reads layout " +
         std::to_string(kExtensionLayout));
  }
  readBounded(reader, "the index: field sets", state::kSetCount, state::kSetCount);
  Starts starts{};
  starts[0] = static_cast<std::int64_t>(kIndexSize);
  for (int set = 1; set <= state::kSetCount; ++set) {
    const std::string place = "the index, set " + std::to_string(set) + ": field ";
    readBounded(reader, place + "set", set, set);
    const auto size = static_cast<std::int64_t>(
        readBounded(reader, place + "length", 0, static_cast<int>(kMaxPartSize)));
    starts[static_cast<std::size_t>(set)] = starts[static_cast<std::size_t>(set - 1)] + size;
  }
  return starts;
}

// The part of set `set` into `staged`, which starts empty.
void readPart(std::string_view bytes, int set, const state::CharacterSet& letters,
              state::ExtraGlyphs& staged) {
  FieldReader reader(bytes);
  const std::string at = "set " + std::to_string(set) + ": ";
  const int number = readNumber(reader, at + "field set");
  if (number != set) fail(at + "the part is set " + std::to_string(number) + "'s");
  const int height = readBounded(reader, at + "field glyphHeight", 3, state::kMaxGlyphRows);
  if (height != letters.glyphHeight) {
    fail(at + "its glyphs are " + std::to_string(height) + " rows high, its letters " +
         std::to_string(letters.glyphHeight) + ": out of step with the datafile");
  }
  if (readNumber(reader, at + "field letters check") != lettersCheck(letters)) {
    fail(at + "drawn beside other letters than the datafile's: out of step with it");
  }
  const int count = readBounded(reader, at + "field count", 0, state::kExtraGlyphCount);
  for (int n = 1; n <= count; ++n) {
    const int code = readNumber(reader, at + "glyph " + std::to_string(n) + " field character");
    const int index = code >= 0 && code <= 255 ? state::extraIndex(static_cast<char>(code)) : -1;
    if (index < 0) {
      fail(at + "glyph " + std::to_string(n) + ": character code " + std::to_string(code) +
           " is no digit or punctuation mark");
    }
    const std::string name = at + "glyph " + std::string(1, static_cast<char>(code));
    const auto slot = static_cast<std::size_t>(index);
    if (staged.drawn[slot]) fail(name + " is given twice");
    state::Glyph& glyph = staged.glyphs[slot];
    for (int k = 1; k <= height; ++k) {
      std::string_view text;
      const FieldStatus status = reader.readString(text);
      if (status != FieldStatus::ok) {
        fail(name + " row " + std::to_string(k) + fieldProblem(status, reader));
      }
      glyph.rows(k).assign(text);
    }
    glyph.advance = static_cast<std::int16_t>(readNumber(reader, name + " advance"));
    if (const auto problem = glyphDrawProblem(letters, glyph, name)) {
      fail(problem->field + problem->problem);
    }
    staged.drawn[slot] = true;
  }
  std::string_view rest;
  if (reader.readString(rest) != FieldStatus::endOfFile) {
    fail(at + "the part holds more than its " + std::to_string(count) + " glyphs");
  }
}

ExtensionLoad damaged(std::string_view name, const std::string& problem) {
  return {ExtensionState::damaged, std::string(name) + " is damaged: " + problem};
}

// `into` holds no glyphs yet; it gains the part's only when all of it reads.
ExtensionLoad takePart(std::string_view part, std::string_view name, int set,
                       const state::CharacterSet& letters, state::ExtraGlyphs& into) {
  state::ExtraGlyphs staged;
  try {
    readPart(part, set, letters, staged);
  } catch (const DatafileError& error) {
    return damaged(name, error.what());
  }
  staged.set = set;
  into = std::move(staged);
  return {ExtensionState::loaded, {}};
}

std::string endsEarly(int set) {
  return "set " + std::to_string(set) + ": the file ends early";
}

std::string noSuchSet(int set) {
  return "set " + std::to_string(set) + ": no such set";
}

struct PartPlace {
  std::int64_t start;
  std::int64_t end;
  std::size_t size() const { return static_cast<std::size_t>(end - start); }
};

PartPlace placeOf(const Starts& starts, int set) {
  return {starts[static_cast<std::size_t>(set - 1)], starts[static_cast<std::size_t>(set)]};
}

// `size` bytes from `position` on; false when the file ends first or cannot be read.
bool readAt(std::FILE* file, std::int64_t position, std::size_t size, std::string& bytes) {
  bytes.resize(size);
  if (std::fseek(file, static_cast<long>(position), SEEK_SET) != 0) return false;
  return std::fread(bytes.data(), 1, size, file) == size;
}

}  // namespace

ExtensionLoad readExtraGlyphs(std::string_view extension, std::string_view name, int set,
                              const state::CharacterSet& letters, state::ExtraGlyphs& into) {
  into = state::ExtraGlyphs{};
  if (!isSetNumber(set)) return damaged(name, noSuchSet(set));
  if (extension.size() < kIndexSize) return damaged(name, "the index: the file ends early");
  Starts starts;
  try {
    starts = readIndex(extension.substr(0, kIndexSize));
  } catch (const DatafileError& error) {
    return damaged(name, error.what());
  }
  const PartPlace place = placeOf(starts, set);
  if (place.end > static_cast<std::int64_t>(extension.size())) {
    return damaged(name, endsEarly(set));
  }
  return takePart(extension.substr(static_cast<std::size_t>(place.start), place.size()), name, set,
                  letters, into);
}

ExtraGlyphStore::ExtraGlyphStore(const std::string& datafilePath)
    : name_(extensionPath(datafilePath)) {}

ExtraGlyphStore::ExtraGlyphStore(state::OpenFile file, std::string name)
    : name_(std::move(name)), file_(std::move(file)) {
  if (!file_) {
    opened_ = true;
    fault_ = {ExtensionState::missing, name_ + ": cannot be opened"};
  }
}

ExtensionLoad ExtraGlyphStore::openOnce() {
  if (opened_) return fault_;
  opened_ = true;
  if (!file_) {
    // A folder or a FIFO at its name is no extension, not a damaged one.
    std::string problem;
    file_ = state::openRegularFile(name_, problem);
    if (!file_) {
      fault_ = {ExtensionState::missing, name_ + ": " + problem};
      return fault_;
    }
    // The index and one part are all a load reads.
    std::setvbuf(file_.get(), nullptr, _IOFBF, 4096);
  }
  std::string index;
  if (!readAt(file_.get(), 0, kIndexSize, index)) {
    fault_ = damaged(name_, "the index: the file ends early");
    return fault_;
  }
  try {
    starts_ = readIndex(index);
    fault_ = {ExtensionState::loaded, {}};
  } catch (const DatafileError& error) {
    fault_ = damaged(name_, error.what());
  }
  return fault_;
}

ExtensionLoad ExtraGlyphStore::load(int set, const state::CharacterSet& letters,
                                    state::ExtraGlyphs& into) {
  into = state::ExtraGlyphs{};
  const ExtensionLoad whole = openOnce();
  if (whole.state != ExtensionState::loaded) return whole;
  if (!isSetNumber(set)) return damaged(name_, noSuchSet(set));
  const PartPlace place = placeOf(starts_, set);
  std::string part;
  if (!readAt(file_.get(), place.start, place.size(), part)) return damaged(name_, endsEarly(set));
  return takePart(part, name_, set, letters, into);
}

}  // namespace charset
