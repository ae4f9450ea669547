#include "charset/datafile.h"

#include <string>

#include "charset/field_reader.h"
#include "charset/record_reader.h"
#include "charset/set_offsets.h"

namespace charset {

void openDatafile(Datafile& datafile) {
  std::string problem;
  datafile.channel = state::openRegularFile(datafile.path, problem);
  if (!datafile.channel) {
    throw DatafileError("cannot open the datafile " + datafile.path + ": " + problem);
  }
  // Every load reads one record after one positioning; a block-sized buffer serves it.
  std::setvbuf(datafile.channel.get(), nullptr, _IOFBF, 4096);
}

void closeDatafile(Datafile& datafile) {
  datafile.channel.reset();
}

void loadCharacterSet(Datafile& datafile) {
  const int set = datafile.currentSet;
  if (!isSetNumber(set)) throw DatafileError("set " + std::to_string(set) + ": no such set");
  std::FILE* file = datafile.channel.get();
  if (file == nullptr)
    throw DatafileError("set " + std::to_string(set) + ": the datafile is not open");
  if (std::fseek(file, setPosition(set) - 1, SEEK_SET) != 0) {
    throw DatafileError("set " + std::to_string(set) + ": cannot position the datafile at byte " +
                        std::to_string(setPosition(set)));
  }
  FieldReader reader(file);
  readRecord(reader, set, datafile.characterSet);
  if (datafile.extension) {
    datafile.extensionLoad =
        datafile.extension->load(set, datafile.characterSet, datafile.extraGlyphs);
  }
}

GlyphLookup glyphLookupOf(const Datafile& datafile) {
  // Only under the extension does a text keep its lower case.
  GlyphLookup lookup = datafile.extension ? capitalsForLowerCase(datafile.characterSet)
                                          : GlyphLookup(datafile.characterSet);
  assignExtraGlyphs(lookup, datafile.extraGlyphs);
  return lookup;
}

}  // namespace charset
