// The datafile readers over any bytes: the field reader, loadCharacterSet at the fixed set
// positions, and the loading of a set's digits, punctuation and lower case from the extension.
// Input: one byte choosing a set s (byte % 54 + 1), then the bytes that stand in the datafile
// from set s's position on; the bytes before it are separator bytes. When the choosing byte
// has its top bit set, two bytes (least significant first) give how many of those bytes are
// the datafile's; the rest are the extension's.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "charset/datafile.h"
#include "charset/datafile_error.h"
#include "charset/extra_glyph_store.h"
#include "charset/field_reader.h"
#include "charset/record_reader.h"
#include "charset/sample_grid.h"
#include "charset/set_offsets.h"
#include "console/console.h"
#include "console/console_failure.h"
#include "state/character_set.h"
#include "state/extra_glyphs.h"
#include "state/open_file.h"
#include "state/text_layout.h"
#include "support/memory_backend.h"
#include "text/render.h"

namespace {

using charset::FieldReader;
using charset::FieldStatus;
using state::CharacterSet;

void require(bool holds) {
  if (!holds) std::abort();
}

// Text in every line, with letters, blanks and other characters, so a set draws all it shows.
constexpr std::array<const char*, state::kMaxTextLines> kTextLines = {
    "KALI GRON", "ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "a-z 0-9 !?", "W", "", "MMMMMMMMMMMMMMMMMMMM"};

state::OpenFile openBytes(std::vector<char>& bytes) {
  // fmemopen refuses a buffer of no bytes; one separator byte reads the same as nothing here.
  if (bytes.empty()) bytes.push_back(static_cast<char>(charset::kSeparator));
  return state::OpenFile(fmemopen(bytes.data(), bytes.size(), "rb"));
}

bool sameGlyph(const state::Glyph& a, const state::Glyph& b) {
  return a.rows == b.rows && a.advance == b.advance;
}

bool identical(const CharacterSet& a, const CharacterSet& b) {
  if (a.setNumber != b.setNumber || a.glyphHeight != b.glyphHeight ||
      a.maxCharsPerLine != b.maxCharsPerLine || a.maxLinesPerScreen != b.maxLinesPerScreen ||
      a.lineAdvance != b.lineAdvance || a.charSpacing != b.charSpacing ||
      !(a.rowPresent == b.rowPresent) || a.sampleRows != b.sampleRows ||
      a.sampleColumns != b.sampleColumns || a.sizeRows != b.sizeRows ||
      a.sizeColumns != b.sizeColumns) {
    return false;
  }
  for (int glyph = 1; glyph <= state::kGlyphCount; ++glyph) {
    if (!sameGlyph(a.glyphs(glyph), b.glyphs(glyph))) return false;
  }
  return true;
}

// A loaded set the screens can use: lengths and loop bounds in range, every row read from the
// record, and rows above its height kept from the set before.
void checkLoaded(const CharacterSet& now, const CharacterSet& before) {
  require(now.maxLinesPerScreen >= 1 && now.maxLinesPerScreen <= state::kMaxTextLines);
  require(now.maxCharsPerLine >= 0);
  require(now.glyphHeight >= 3 && now.glyphHeight <= state::kMaxGlyphRows);
  for (int glyph = 1; glyph <= state::kGlyphCount; ++glyph) {
    const state::Glyph& g = now.glyphs(glyph);
    const state::Glyph& old = before.glyphs(glyph);
    for (int row = 1; row <= state::kMaxGlyphRows; ++row) {
      require(g.rows(row).size() <= charset::kMaxFieldLength);
      if (row > now.glyphHeight) require(g.rows(row) == old.rows(row));
    }
  }
}

// The record read straight from the bytes in memory, as the loader should read it from the file.
std::optional<std::string> readFromMemory(const std::vector<char>& file, int set,
                                          CharacterSet& into) {
  const std::size_t from = static_cast<std::size_t>(charset::setPosition(set) - 1);
  const auto* begin = reinterpret_cast<const std::uint8_t*>(file.data());
  FieldReader reader(std::span<const std::uint8_t>(begin + std::min(from, file.size()),
                                                   file.size() - std::min(from, file.size())));
  try {
    charset::readRecord(reader, set, into);
  } catch (const charset::DatafileError& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

// A set that loads draws its sample on the screen (a ConsoleFailure there would end the
// program); a text too long for it is the renderer's, which traps it and waits for a key.
void draw(const CharacterSet& set) {
  testsupport::MemoryBackend backend;
  console::Console con(backend);
  state::TextLayout text;
  for (int i = 1; i <= state::kMaxTextLines; ++i) text.lines(i) = kTextLines[i - 1];
  try {
    charset::drawSampleGrid(con, set);
  } catch (const console::ConsoleFailure&) {
    std::abort();
  }
  backend.pushText("\x1b");
  text::renderText(con, set, text, text::RenderMode::silent);
}

// One load: it succeeds with a usable set that draws, or throws DatafileError and changes
// nothing; and it agrees with the same record read from memory.
void load(charset::Datafile& datafile, const std::vector<char>& file, int set) {
  const CharacterSet before = datafile.characterSet;
  datafile.currentSet = set;
  std::optional<std::string> failure;
  try {
    charset::loadCharacterSet(datafile);
  } catch (const charset::DatafileError& error) {
    failure = error.what();
  }
  if (failure) {
    require(identical(datafile.characterSet, before));
  } else {
    checkLoaded(datafile.characterSet, before);
  }
  // Past the end of the file the loader cannot even position; memory has nothing to compare.
  if (static_cast<std::size_t>(charset::setPosition(set)) > file.size()) return;
  CharacterSet fromMemory = before;
  const std::optional<std::string> memoryFailure = readFromMemory(file, set, fromMemory);
  require(failure.has_value() == memoryFailure.has_value());
  if (failure) {
    require(*failure == *memoryFailure);
  } else {
    require(identical(datafile.characterSet, fromMemory));
    draw(datafile.characterSet);
  }
}

// A field-by-field record of what a reader gives, to compare reading from memory with reading
// from a file that refills its buffer.
struct Field {
  FieldStatus status;
  std::int16_t number;
  std::string text;
  std::string last;
  bool operator==(const Field&) const = default;
};

std::vector<Field> readFields(FieldReader& reader, std::uint8_t pattern, std::size_t size) {
  std::vector<Field> fields;
  // Every field read consumes a byte, so the input ends the reading.
  for (std::size_t i = 0; i <= size + 1; ++i) {
    Field field{FieldStatus::ok, 0, {}, {}};
    // Integers and strings in turns the pattern byte picks, as a record mixes them.
    if ((pattern >> (i % 8)) & 1) {
      field.status = reader.readInteger(field.number);
    } else {
      std::string_view text;
      field.status = reader.readString(text);
      if (field.status == FieldStatus::ok) field.text = std::string(text);
    }
    require(reader.lastText().size() <= charset::kMaxFieldLength);
    // What a too-long field leaves in lastText depends on where the buffer was refilled, and
    // no message shows it; every other field's text must agree.
    if (field.status != FieldStatus::tooLong) field.last = std::string(reader.lastText());
    require(field.text.size() <= charset::kMaxFieldLength);
    fields.push_back(field);
    if (field.status != FieldStatus::ok) return fields;
  }
  std::abort();  // reads that never reach the end
}

void fuzzFieldReader(std::uint8_t pattern, std::string_view bytes) {
  FieldReader inMemory(bytes);
  const std::vector<Field> fromMemory = readFields(inMemory, pattern, bytes.size());

  std::vector<char> copy(bytes.begin(), bytes.end());
  const bool empty = copy.empty();
  const state::OpenFile file = openBytes(copy);
  require(file != nullptr);
  if (empty) return;
  FieldReader fromFile(file.get());
  require(readFields(fromFile, pattern, bytes.size()) == fromMemory);
}

// The datafile: separators up to set `set`'s position, then the bytes.
std::vector<char> fileFrom(int set, std::string_view bytes) {
  std::vector<char> file(static_cast<std::size_t>(charset::setPosition(set) - 1),
                         static_cast<char>(charset::kSeparator));
  file.insert(file.end(), bytes.begin(), bytes.end());
  return file;
}

void fuzzLoader(int start, std::string_view bytes) {
  std::vector<char> file = fileFrom(start, bytes);
  charset::Datafile datafile;
  datafile.channel = openBytes(file);
  require(datafile.channel != nullptr);

  // The chosen set, every set after it that the bytes reach, the chosen set again over what
  // they left, then a set whose position holds only separators and the last set.
  load(datafile, file, start);
  for (int set = start + 1; set <= state::kSetCount; ++set) {
    if (static_cast<std::size_t>(charset::setPosition(set)) > file.size()) break;
    load(datafile, file, set);
  }
  if (start < state::kSetCount) load(datafile, file, start);
  if (start > 1) load(datafile, file, start - 1);
  if (start < state::kSetCount) load(datafile, file, state::kSetCount);
}

bool sameExtras(const state::ExtraGlyphs& a, const state::ExtraGlyphs& b) {
  if (a.set != b.set || a.drawn != b.drawn || a.drawsLowerCase != b.drawsLowerCase) return false;
  for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
    if (a.drawn[i] && !sameGlyph(a.glyphs[i], b.glyphs[i])) return false;
  }
  for (std::size_t i = 0; a.drawsLowerCase && i < a.lowerCase.size(); ++i) {
    if (!sameGlyph(a.lowerCase[i], b.lowerCase[i])) return false;
  }
  return true;
}

void checkGlyphRows(const state::Glyph& glyph, const CharacterSet& letters) {
  for (int row = 1; row <= state::kMaxGlyphRows; ++row) {
    const std::string& text = glyph.rows(row);
    require(text.size() <= charset::kMaxFieldLength);
    if (row > letters.glyphHeight) require(text.empty());
  }
}

// Loaded glyphs stand in the set's height, rows no wider than the screen; a failed load
// leaves none, with its reason.
void checkExtras(const charset::ExtensionLoad& load, const state::ExtraGlyphs& extras, int set,
                 const CharacterSet& letters) {
  if (load.state != charset::ExtensionState::loaded) {
    require(!load.problem.empty());
    require(extras.set == 0);
    for (bool drawn : extras.drawn) require(!drawn);
    require(!extras.drawsLowerCase && extras.find('a') == nullptr);
    return;
  }
  require(load.problem.empty());
  require(extras.set == set);
  for (std::size_t i = 0; i < extras.glyphs.size(); ++i) {
    if (extras.drawn[i]) checkGlyphRows(extras.glyphs[i], letters);
  }
  for (const state::Glyph& glyph : extras.lowerCase) {
    if (extras.drawsLowerCase) checkGlyphRows(glyph, letters);
  }
}

// Every digit and punctuation mark among letters, drawn by the renderer's rule.
void drawExtras(const CharacterSet& letters, const state::ExtraGlyphs& extras) {
  charset::GlyphLookup glyphs = charset::capitalsForLowerCase(letters);
  charset::assignExtraGlyphs(glyphs, extras);
  const std::string mixed = "A1B2 c3." + std::string(state::kExtraCharacters) + "xyz";
  const std::array<charset::LayoutLine, 2> lines = {charset::LayoutLine{mixed},
                                                    charset::LayoutLine{"0-9 !?", 3}};
  testsupport::MemoryBackend backend;
  console::Console con(backend);
  bool wrapped = false;
  try {
    text::drawBigLetters(con, glyphs, lines, wrapped);
  } catch (const console::ConsoleFailure&) {
  }
}

// The extension loaded for the letters of set s, from memory and from a file through the
// store, which must agree; then the store once more for the next set, over its kept index.
void fuzzExtension(int set, std::string_view datafileBytes, std::string_view extension) {
  std::vector<char> file = fileFrom(set, datafileBytes);
  charset::Datafile datafile;
  datafile.channel = openBytes(file);
  require(datafile.channel != nullptr);
  datafile.currentSet = set;
  try {
    charset::loadCharacterSet(datafile);
  } catch (const charset::DatafileError&) {
    // The letters stay empty; the extension must still read safely, as out of step.
  }
  const CharacterSet& letters = datafile.characterSet;

  state::ExtraGlyphs fromMemory;
  const charset::ExtensionLoad memoryLoad =
      charset::readExtraGlyphs(extension, "x", set, letters, fromMemory);
  checkExtras(memoryLoad, fromMemory, set, letters);

  std::vector<char> copy(extension.begin(), extension.end());
  charset::ExtraGlyphStore store(openBytes(copy), "x");
  state::ExtraGlyphs fromFile;
  fromFile.drawn.fill(true);  // whatever a load finds, nothing of before may stay
  fromFile.drawsLowerCase = true;
  const charset::ExtensionLoad fileLoad = store.load(set, letters, fromFile);
  require(fileLoad.state == memoryLoad.state && fileLoad.problem == memoryLoad.problem);
  require(sameExtras(fromFile, fromMemory));
  if (fileLoad.state == charset::ExtensionState::loaded) drawExtras(letters, fromFile);

  const int next = set % state::kSetCount + 1;
  const charset::ExtensionLoad nextLoad = store.load(next, letters, fromFile);
  checkExtras(nextLoad, fromFile, next, letters);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t selector = data[0];
  if ((selector & 0x80) != 0) {
    const int set = (selector & 0x7f) % state::kSetCount + 1;
    if (size < 3) return 0;
    const std::size_t rest = size - 3;
    const std::size_t split = std::min<std::size_t>(rest, data[1] | (data[2] << 8));
    const std::string_view bytes(reinterpret_cast<const char*>(data + 3), rest);
    fuzzExtension(set, bytes.substr(0, split), bytes.substr(split));
    return 0;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzzFieldReader(selector, bytes);
  fuzzLoader(selector % state::kSetCount + 1, bytes);
  return 0;
}
