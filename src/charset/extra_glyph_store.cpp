#include "charset/extra_glyph_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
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

// `place` names the field, or is a callable that names it: a glyph's fields are named only on
// a fault, since a load reads a hundred of them.
template <typename Place>
int readNumber(FieldReader& reader, const Place& place) {
  std::int16_t value = 0;
  const FieldStatus status = reader.readInteger(value);
  if (status != FieldStatus::ok) {
    if constexpr (std::is_invocable_v<Place>) {
      fail(place() + fieldProblem(status, reader));
    } else {
      fail(place + fieldProblem(status, reader));
    }
  }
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

// One of the two sections: the digits and punctuation, or the lower case.
struct Section {
  std::string_view marker;
  std::size_t indexSize;
  std::string_view what;  // for messages
};

constexpr Section kExtras = {kExtensionMarker, kIndexSize, "the index"};
constexpr Section kLower = {kLowerCaseMarker, kLowerCaseIndexSize, "the lower case's index"};

// The section's index, read from `bytes`, which start at `base`.
Starts readIndex(std::string_view bytes, const Section& section, std::int64_t base) {
  FieldReader reader(bytes);
  const std::string what(section.what);
  std::string_view marker;
  const FieldStatus status = reader.readString(marker);
  if (status != FieldStatus::ok) fail(what + fieldProblem(status, reader));
  // The file's own marker and layout speak for the whole file.
  const std::string whose = &section == &kExtras ? "" : what + ": ";
  if (marker != section.marker) {
    fail(whose + "it does not begin with \"" + std::string(section.marker) + "\"");
  }
  const int layout = readNumber(reader, what + ": field layout");
  if (layout != kExtensionLayout) {
    fail(whose + "its layout is " + std::to_string(layout) + ", this program reads layout " +
         std::to_string(kExtensionLayout));
  }
  readBounded(reader, what + ": field sets", state::kSetCount, state::kSetCount);
  Starts starts{};
  starts[0] = base + static_cast<std::int64_t>(section.indexSize);
  for (int set = 1; set <= state::kSetCount; ++set) {
    const std::string place = what + ", set " + std::to_string(set) + ": field ";
    readBounded(reader, place + "set", set, set);
    const auto size = static_cast<std::int64_t>(
        readBounded(reader, place + "length", 0, static_cast<int>(kMaxPartSize)));
    starts[static_cast<std::size_t>(set)] = starts[static_cast<std::size_t>(set - 1)] + size;
  }
  return starts;
}

using LowerGiven = std::array<bool, state::kLowerCaseCount>;

// Where the glyph of a part's character goes, and its mark of being given.
struct Slot {
  state::Glyph* glyph = nullptr;  // nullptr: the section holds no such character
  bool* given = nullptr;
};

Slot slotOf(bool lower, int code, state::ExtraGlyphs& staged, LowerGiven& lowerGiven) {
  if (code < 0 || code > 255) return {};
  const char ch = static_cast<char>(code);
  if (lower) {
    if (!state::isLowerCase(ch)) return {};
    const auto at = static_cast<std::size_t>(ch - 'a');
    return {&staged.lowerCase[at], &lowerGiven[at]};
  }
  const int index = state::extraIndex(ch);
  if (index < 0) return {};
  const auto at = static_cast<std::size_t>(index);
  return {&staged.glyphs[at], &staged.drawn[at]};
}

// The part of set `set` in `section` into `staged`, which holds nothing of that section yet.
void readPart(std::string_view bytes, const Section& section, int set,
              const state::CharacterSet& letters, std::int16_t check, state::ExtraGlyphs& staged) {
  FieldReader reader(bytes);
  const bool lower = &section == &kLower;
  const std::string at = "set " + std::to_string(set) + (lower ? ", lower case: " : ": ");
  const int number = readNumber(reader, at + "field set");
  if (number != set) fail(at + "the part is set " + std::to_string(number) + "'s");
  const int height = readBounded(reader, at + "field glyphHeight", 3, state::kMaxGlyphRows);
  if (height != letters.glyphHeight) {
    fail(at + "its glyphs are " + std::to_string(height) + " rows high, its letters " +
         std::to_string(letters.glyphHeight) + ": out of step with the datafile");
  }
  if (readNumber(reader, at + "field letters check") != check) {
    fail(at + "drawn beside other letters than the datafile's: out of step with it");
  }
  const int count = readBounded(reader, at + "field count", 0,
                                lower ? state::kLowerCaseCount : state::kExtraGlyphCount);
  // All of a-z or none: half a lower case would mix it with capitals.
  if (lower && count != 0 && count != state::kLowerCaseCount) {
    fail(at + "field count holds " + std::to_string(count) + ", neither 0 nor 26");
  }
  LowerGiven lowerGiven{};
  for (int n = 1; n <= count; ++n) {
    const int code =
        readNumber(reader, [&] { return at + "glyph " + std::to_string(n) + " field character"; });
    const Slot slot = slotOf(lower, code, staged, lowerGiven);
    if (slot.glyph == nullptr) {
      fail(at + "glyph " + std::to_string(n) + ": character code " + std::to_string(code) +
           (lower ? " is no lower-case letter" : " is no digit or punctuation mark"));
    }
    const std::string name = at + "glyph " + std::string(1, static_cast<char>(code));
    if (*slot.given) fail(name + " is given twice");
    state::Glyph& glyph = *slot.glyph;
    for (int k = 1; k <= height; ++k) {
      std::string_view text;
      const FieldStatus status = reader.readString(text);
      if (status != FieldStatus::ok) {
        fail(name + " row " + std::to_string(k) + fieldProblem(status, reader));
      }
      glyph.rows(k).assign(text);
    }
    glyph.advance =
        static_cast<std::int16_t>(readNumber(reader, [&] { return name + " advance"; }));
    if (const auto problem = glyphDrawProblem(letters, glyph, name)) {
      fail(problem->field + problem->problem);
    }
    *slot.given = true;
  }
  if (lower) staged.drawsLowerCase = count == state::kLowerCaseCount;
  std::string_view rest;
  if (reader.readString(rest) != FieldStatus::endOfFile) {
    fail(at + "the part holds more than its " + std::to_string(count) + " glyphs");
  }
}

ExtensionLoad damaged(std::string_view name, const std::string& problem) {
  return {ExtensionState::damaged, std::string(name) + " is damaged: " + problem};
}

// `into` holds no glyphs yet; it gains the parts' only when all of them read.
ExtensionLoad takeParts(std::string_view extras, std::optional<std::string_view> lower,
                        std::string_view name, int set, const state::CharacterSet& letters,
                        state::ExtraGlyphs& into) {
  state::ExtraGlyphs staged;
  try {
    const std::int16_t check = lettersCheck(letters);
    readPart(extras, kExtras, set, letters, check, staged);
    if (lower) readPart(*lower, kLower, set, letters, check, staged);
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
  // A load reads two parts far apart: one pread each, where the stream has a descriptor.
  const int descriptor = ::fileno(file);
  if (descriptor >= 0) {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t got = ::pread(descriptor, bytes.data() + done, size - done,
                                  static_cast<off_t>(position) + static_cast<off_t>(done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      done += static_cast<std::size_t>(got);
    }
    return true;
  }
  if (std::fseek(file, static_cast<long>(position), SEEK_SET) != 0) return false;
  return std::fread(bytes.data(), 1, size, file) == size;
}

// The lower case's index from its bytes, which start where set 54's part ends: none when the
// file ends there (an extension of digits and punctuation alone).
std::optional<Starts> lowerCaseIndex(std::string_view bytes, std::int64_t base) {
  if (bytes.empty()) return std::nullopt;
  if (bytes.size() < kLowerCaseIndexSize) fail("the lower case's index: the file ends early");
  return readIndex(bytes.substr(0, kLowerCaseIndexSize), kLower, base);
}

std::string_view within(std::string_view bytes, const PartPlace& place) {
  return bytes.substr(static_cast<std::size_t>(place.start), place.size());
}

}  // namespace

ExtensionLoad readExtraGlyphs(std::string_view extension, std::string_view name, int set,
                              const state::CharacterSet& letters, state::ExtraGlyphs& into) {
  into = state::ExtraGlyphs{};
  if (!isSetNumber(set)) return damaged(name, noSuchSet(set));
  if (extension.size() < kIndexSize) return damaged(name, "the index: the file ends early");
  Starts starts;
  std::optional<Starts> lowerStarts;
  try {
    starts = readIndex(extension.substr(0, kIndexSize), kExtras, 0);
    const auto end = static_cast<std::size_t>(starts[state::kSetCount]);
    if (end <= extension.size()) lowerStarts = lowerCaseIndex(extension.substr(end), starts.back());
  } catch (const DatafileError& error) {
    return damaged(name, error.what());
  }
  const auto size = static_cast<std::int64_t>(extension.size());
  const PartPlace place = placeOf(starts, set);
  if (place.end > size) return damaged(name, endsEarly(set));
  std::optional<std::string_view> lower;
  if (lowerStarts) {
    const PartPlace lowerPlace = placeOf(*lowerStarts, set);
    if (lowerPlace.end > size) return damaged(name, endsEarly(set));
    lower = within(extension, lowerPlace);
  }
  return takeParts(within(extension, place), lower, name, set, letters, into);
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
    starts_ = readIndex(index, kExtras, 0);
    // Whatever follows set 54's part, up to the lower case's index size: nothing, or that index.
    std::string lowerIndex;
    if (std::fseek(file_.get(), static_cast<long>(starts_.back()), SEEK_SET) == 0) {
      lowerIndex.resize(kLowerCaseIndexSize);
      lowerIndex.resize(std::fread(lowerIndex.data(), 1, lowerIndex.size(), file_.get()));
    }
    if (std::ferror(file_.get()) != 0) fail("the lower case's index cannot be read");
    lowerStarts_ = lowerCaseIndex(lowerIndex, starts_.back());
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
  std::string lower;
  if (lowerStarts_) {
    const PartPlace lowerPlace = placeOf(*lowerStarts_, set);
    if (!readAt(file_.get(), lowerPlace.start, lowerPlace.size(), lower)) {
      return damaged(name_, endsEarly(set));
    }
  }
  return takeParts(part, lowerStarts_ ? std::optional<std::string_view>(lower) : std::nullopt,
                   name_, set, letters, into);
}

}  // namespace charset
