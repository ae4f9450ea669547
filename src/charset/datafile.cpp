#include "charset/datafile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "charset/field_reader.h"
#include "charset/record_reader.h"
#include "charset/set_offsets.h"

namespace charset {

void openDatafile(state::ProgramState& st) {
  st.datafileChannel.reset(std::fopen(st.datafilePath.c_str(), "rbe"));
  if (!st.datafileChannel) {
    throw DatafileError("cannot open the datafile " + st.datafilePath + ": " +
                        std::strerror(errno));
  }
  // Every load reads one record after one positioning; a block-sized buffer serves it.
  std::setvbuf(st.datafileChannel.get(), nullptr, _IOFBF, 4096);
}

void closeDatafile(state::ProgramState& st) {
  st.datafileChannel.reset();
}

void loadCharacterSet(state::ProgramState& st) {
  const int set = st.currentSet;
  if (!isSetNumber(set)) throw DatafileError("set " + std::to_string(set) + ": no such set");
  std::FILE* file = st.datafileChannel.get();
  if (file == nullptr)
    throw DatafileError("set " + std::to_string(set) + ": the datafile is not open");
  if (std::fseek(file, setPosition(set) - 1, SEEK_SET) != 0) {
    throw DatafileError("set " + std::to_string(set) + ": cannot position the datafile at byte " +
                        std::to_string(setPosition(set)));
  }
  FieldReader reader(file);
  readRecord(reader, set, st.characterSet);
}

}  // namespace charset
