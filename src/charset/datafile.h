// The datafile of character sets: the channel kept open for the run, and the loading of one
// set by its fixed position into the one set in memory, with its digits and punctuation when
// the extension is in use.
#pragma once

#include <optional>
#include <string>

#include "charset/datafile_error.h"
#include "charset/extra_glyph_store.h"
#include "charset/glyph_lookup.h"
#include "state/character_set.h"
#include "state/extra_glyphs.h"
#include "state/open_file.h"

namespace charset {

struct Datafile {
  std::string path;                  // where the search found it
  state::OpenFile channel;           // datafileChannel, open from start-up to the end
  int currentSet = 1;                // the set in memory
  state::CharacterSet characterSet;  // overwritten by every load
  // In use only when engaged; then every load of a set loads its part too.
  std::optional<ExtraGlyphStore> extension;
  state::ExtraGlyphs extraGlyphs;  // the set in memory's; empty while the extension is unused
  ExtensionLoad extensionLoad;     // how the last of them went
};

// Opens the path as the channel for the run; throws DatafileError when it cannot.
void openDatafile(Datafile& datafile);
void closeDatafile(Datafile& datafile);

// Reads set currentSet into characterSet, and then its digits and punctuation from the
// extension in use, which never throws; throws DatafileError on a failed read of the set, and
// the set in memory stays as it was.
void loadCharacterSet(Datafile& datafile);

// The set in memory's glyphs, its digits and punctuation among them when they are loaded. It
// points into the datafile's set, which must outlive it.
GlyphLookup glyphLookupOf(const Datafile& datafile);

}  // namespace charset
