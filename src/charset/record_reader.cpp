#include "charset/record_reader.h"

#include <array>
#include <string>
#include <utility>

#include "charset/drawable_set.h"

namespace charset {
namespace {

constexpr int kHeaderCount = 17;
constexpr std::array<const char*, kHeaderCount> kHeaderNames = {
    "setNumber",    "glyphHeight",  "maxCharsPerLine", "maxLinesPerScreen", "lineAdvance",
    "charSpacing",  "rowPresent 1", "rowPresent 2",    "rowPresent 3",      "rowPresent 4",
    "rowPresent 5", "rowPresent 6", "rowPresent 7",    "sampleRows",        "sampleColumns",
    "sizeRows",     "sizeColumns"};
enum HeaderField {
  kSetNumber,
  kGlyphHeight,
  kMaxCharsPerLine,
  kMaxLinesPerScreen,
  kLineAdvance,
  kCharSpacing,
  kRowPresent1,
  kSampleRows = kRowPresent1 + state::kMaxGlyphRows,
  kSampleColumns,
  kSizeRows,
  kSizeColumns,
};

// Which field a failure happened in; the name is only built when it is reported.
struct FieldPlace {
  int header = -1;  // 0-16, or -1 for a glyph field
  int glyph = 0;    // 1-27
  int row = 0;      // 1-7, or 0 for the advance

  std::string name() const {
    if (header >= 0) return kHeaderNames[static_cast<std::size_t>(header)];
    std::string text = "glyph ";
    text += glyph <= 26 ? std::string(1, static_cast<char>('A' + glyph - 1)) : std::string("27");
    return text + (row > 0 ? " row " + std::to_string(row) : std::string(" advance"));
  }
};

[[noreturn]] void fail(int set, const FieldPlace& place, const std::string& problem) {
  throw DatafileError("set " + std::to_string(set) + ": field " + place.name() + problem);
}

void check(FieldStatus status, const FieldReader& reader, int set, const FieldPlace& place) {
  if (status != FieldStatus::ok) fail(set, place, fieldProblem(status, reader));
}

// The record as read, before it replaces the loaded set.
struct StagedRow {
  std::array<char, kMaxFieldLength> bytes;
  std::size_t length;
};
struct StagedRecord {
  std::array<std::int16_t, kHeaderCount> header;
  std::array<std::array<StagedRow, state::kMaxGlyphRows>, state::kGlyphCount> rows;
  std::array<std::int16_t, state::kGlyphCount> advances;
};

void readHeader(FieldReader& reader, int set, StagedRecord& staged) {
  for (int field = 0; field < kHeaderCount; ++field) {
    const FieldPlace place{field};
    std::int16_t& value = staged.header[static_cast<std::size_t>(field)];
    check(reader.readInteger(value), reader, set, place);
  }
  // These become loop bounds over the seven text lines and the lengths the text is cut to.
  const int lines = staged.header[kMaxLinesPerScreen];
  if (lines < 1 || lines > state::kMaxTextLines) {
    fail(set, FieldPlace{kMaxLinesPerScreen}, " holds " + std::to_string(lines) + ", outside 1-7");
  }
  const int height = staged.header[kGlyphHeight];
  if (height < 3 || height > state::kMaxGlyphRows) {
    fail(set, FieldPlace{kGlyphHeight}, " holds " + std::to_string(height) + ", outside 3-7");
  }
  const int chars = staged.header[kMaxCharsPerLine];
  if (chars < 0) {
    fail(set, FieldPlace{kMaxCharsPerLine}, " holds " + std::to_string(chars) + ", below 0");
  }
}

void readGlyphs(FieldReader& reader, int set, int height, StagedRecord& staged) {
  for (int glyph = 1; glyph <= state::kGlyphCount; ++glyph) {
    auto& rows = staged.rows[static_cast<std::size_t>(glyph - 1)];
    for (int row = 1; row <= height; ++row) {
      std::string_view text;
      check(reader.readString(text), reader, set, FieldPlace{-1, glyph, row});
      StagedRow& staging = rows[static_cast<std::size_t>(row - 1)];
      staging.length = text.copy(staging.bytes.data(), staging.bytes.size());
    }
    std::int16_t& advance = staged.advances[static_cast<std::size_t>(glyph - 1)];
    check(reader.readInteger(advance), reader, set, FieldPlace{-1, glyph, 0});
  }
}

void commit(const StagedRecord& staged, state::CharacterSet& into) {
  const auto& h = staged.header;
  into.setNumber = h[kSetNumber];
  into.glyphHeight = h[kGlyphHeight];
  into.maxCharsPerLine = h[kMaxCharsPerLine];
  into.maxLinesPerScreen = h[kMaxLinesPerScreen];
  into.lineAdvance = h[kLineAdvance];
  into.charSpacing = h[kCharSpacing];
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    into.rowPresent(k) = h[static_cast<std::size_t>(kRowPresent1 + k - 1)];
  }
  into.sampleRows = h[kSampleRows];
  into.sampleColumns = h[kSampleColumns];
  into.sizeRows = h[kSizeRows];
  into.sizeColumns = h[kSizeColumns];
  for (int glyph = 1; glyph <= state::kGlyphCount; ++glyph) {
    state::Glyph& target = into.glyphs(glyph);
    const auto& rows = staged.rows[static_cast<std::size_t>(glyph - 1)];
    // Rows above the height keep what an earlier set stored in them.
    for (int row = 1; row <= into.glyphHeight; ++row) {
      const StagedRow& source = rows[static_cast<std::size_t>(row - 1)];
      target.rows(row).assign(source.bytes.data(), source.length);
    }
    target.advance = staged.advances[static_cast<std::size_t>(glyph - 1)];
  }
}

}  // namespace

void readRecord(FieldReader& reader, int set, state::CharacterSet& into) {
  StagedRecord staged;  // left uninitialised: only what was read is ever copied out
  readHeader(reader, set, staged);
  readGlyphs(reader, set, staged.header[kGlyphHeight], staged);
  // Rows above the height come from the set before; a present one is refused below.
  state::CharacterSet loaded = into;
  commit(staged, loaded);
  if (const auto problem = setDrawProblem(loaded)) {
    throw DatafileError("set " + std::to_string(set) + ": field " + problem->field +
                        problem->problem);
  }
  into = std::move(loaded);
}

}  // namespace charset
