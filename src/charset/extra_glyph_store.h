// Loading one set's digits, punctuation and lower case from the datafile's extension, apart
// from loadCharacterSet. A missing or damaged extension is no failure of the program: the load says
// why and the set draws those characters with glyph 27, as it always did.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/character_set.h"
#include "state/extra_glyphs.h"
#include "state/open_file.h"

namespace charset {

enum class ExtensionState {
  loaded,
  missing,  // no extension to open
  damaged,  // a field out of range or unreadable, a part cut short, or out of step
};

struct ExtensionLoad {
  ExtensionState state = ExtensionState::missing;
  std::string problem;  // why nothing was loaded, naming the file: empty when loaded
};

// Set `set`'s part of the extension bytes, for the letters loaded from its record. On any
// failure `into` holds no glyphs; otherwise exactly those the part holds.
ExtensionLoad readExtraGlyphs(std::string_view extension, std::string_view name, int set,
                              const state::CharacterSet& letters, state::ExtraGlyphs& into);

// The extension file open for the run. Its index is read at the first load and kept; each
// load then reads that set's part alone.
class ExtraGlyphStore {
 public:
  // The extension beside the datafile at `datafilePath`, opened at the first load.
  explicit ExtraGlyphStore(const std::string& datafilePath);
  // A file already open, named `name` in problems.
  ExtraGlyphStore(state::OpenFile file, std::string name);

  ExtensionLoad load(int set, const state::CharacterSet& letters, state::ExtraGlyphs& into);

 private:
  // The whole file's failure (it cannot be opened, its index is damaged), or loaded.
  ExtensionLoad openOnce();

  std::string name_;
  state::OpenFile file_;
  bool opened_ = false;
  ExtensionLoad fault_;
  // Part k takes the bytes from starts_[k - 1] up to starts_[k]; of the lower case, when the
  // file has it, from lowerStarts_.
  std::array<std::int64_t, state::kSetCount + 1> starts_{};
  std::optional<std::array<std::int64_t, state::kSetCount + 1>> lowerStarts_;
};

}  // namespace charset
