/*
 * Turns font sources into the bytes of the datafile. buildDatafile hands each source to buildSet,
 * which gathers broken rules as text and encodes the record; the records go on to layOutDatafile
 * only when no problem was found. There each record that has a fixed room is padded to exactly
 * that room, so the ones after it keep their positions. The functions share no state, and
 * encodeRecord itself checks nothing, so a record made without buildSet has not been held against
 * the rules.
 */
#include "fontkit/datafile_writer.h"

#include <array>
#include <stdexcept>

#include "charset/set_offsets.h"
#include "fontkit/extra_glyph_rules.h"
#include "fontkit/set_rules.h"

namespace fontkit {
namespace {

std::string prefix(int setNumber) {
  return "set " + std::to_string(setNumber) + ": ";
}

}  // namespace

void appendRow(std::string& out, const std::string& row) {
  // The empty test must come first, because front() and back() need a character to look at. Double
  // quotes inside a row are not escaped, so a row must hold none; parseFontSource refuses them.
  const bool quoted = !row.empty() && (row.front() == ' ' || row.back() == ' ' ||
                                       row.find(',') != std::string::npos);
  if (quoted) out += '"';
  out += row;
  if (quoted) out += '"';
}

std::string encodeRecord(const state::CharacterSet& set) {
  // The fields are read by position, so their order here is part of the file's form: six measures,
  // seven row flags, then four sample and size fields, 17 in all.
  const std::array<int, 17> header = {set.setNumber,         set.glyphHeight,   set.maxCharsPerLine,
                                      set.maxLinesPerScreen, set.lineAdvance,   set.charSpacing,
                                      set.rowPresent(1),     set.rowPresent(2), set.rowPresent(3),
                                      set.rowPresent(4),     set.rowPresent(5), set.rowPresent(6),
                                      set.rowPresent(7),     set.sampleRows,    set.sampleColumns,
                                      set.sizeRows,          set.sizeColumns};
  std::string out;
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(header[i]);
  }
  out += "\r\n";
  for (const state::Glyph& glyph : set.glyphs) {
    // Rows count from 1. At glyphHeight 5 a glyph's line has six fields, five rows and the
    // advance, so a comma follows even the last row.
    for (int k = 1; k <= set.glyphHeight && k <= state::kMaxGlyphRows; ++k) {
      appendRow(out, glyph.rows(k));
      out += ',';
    }
    out += std::to_string(glyph.advance);
    out += "\r\n";
  }
  return out;
}

std::string sizeLine(int setNumber, std::size_t size) {
  const auto room = charset::recordRoom(setNumber);
  if (!room) return prefix(setNumber) + std::to_string(size) + " bytes, to the end of the file";
  return prefix(setNumber) + std::to_string(size) + "/" + std::to_string(*room) + " bytes";
}

BuiltSet buildSet(const FontSource& source, int setNumber) {
  BuiltSet built;
  if (source.set.setNumber != setNumber) {
    // Problems are collected instead of thrown, so one run can report a wrong number, broken rules
    // and an oversized record together.
    built.problems.push_back(prefix(setNumber) + "the source says set " +
                             std::to_string(source.set.setNumber));
  }
  for (const std::string& problem : ruleProblems(source.set)) {
    built.problems.push_back(prefix(setNumber) + problem);
  }
  for (const std::string& problem : extraGlyphProblems(source)) {
    built.problems.push_back(prefix(setNumber) + problem);
  }
  // Encoded even when a rule is broken, since the size is checked too. The caller must look at
  // problems before using the record.
  built.record = encodeRecord(source.set);
  const auto room = charset::recordRoom(setNumber);
  // A record exactly as long as its room still fits. A set without a room value has no limit to
  // break.
  if (room && built.record.size() > static_cast<std::size_t>(*room)) {
    built.problems.push_back(prefix(setNumber) + "the record takes " +
                             std::to_string(built.record.size()) + " bytes, its room is " +
                             std::to_string(*room));
  }
  return built;
}

bool sameSet(const state::CharacterSet& a, const state::CharacterSet& b) {
  const auto header = [](const state::CharacterSet& s) {
    return std::array<int, 10>{s.setNumber,   s.glyphHeight, s.maxCharsPerLine, s.maxLinesPerScreen,
                               s.lineAdvance, s.charSpacing, s.sampleRows,      s.sampleColumns,
                               s.sizeRows,    s.sizeColumns};
  };
  // Past this test both sets have the same glyphHeight, so the loop below may take its bound from
  // a alone.
  if (header(a) != header(b) || !(a.rowPresent == b.rowPresent)) return false;
  for (int glyph = 1; glyph <= state::kGlyphCount; ++glyph) {
    const state::Glyph& x = a.glyphs(glyph);
    const state::Glyph& y = b.glyphs(glyph);
    if (x.advance != y.advance) return false;
    for (int k = 1; k <= a.glyphHeight && k <= state::kMaxGlyphRows; ++k) {
      if (x.rows(k) != y.rows(k)) return false;
    }
  }
  return true;
}

std::string layOutDatafile(const std::vector<std::string>& records) {
  if (records.size() != static_cast<std::size_t>(state::kSetCount)) {
    throw std::invalid_argument("the datafile needs 54 records");
  }
  std::string file;
  for (int set = 1; set <= state::kSetCount; ++set) {
    // The separator line starts four bytes before the record, one filler blank after it.
    file += static_cast<char>(charset::kSeparator);
    file += "\r\n ";
    const std::string& record = records[static_cast<std::size_t>(set - 1)];
    const auto room = charset::recordRoom(set);
    if (!room) {
      file += record;
      // A set without a fixed room runs to the end of the file, so no record can follow it and no
      // filler is needed.
      break;
    }
    // One byte too many would shift every later record off its fixed position.
    if (record.size() > static_cast<std::size_t>(*room)) {
      throw std::length_error(sizeLine(set, record.size()) + ": the record does not fit");
    }
    // The filler goes before the record's last line end, so a line end always stands right
    // before the next separator: a record shifted either way then fails the separator test.
    const bool endsInLineEnd =
        record.size() >= 2 && record.compare(record.size() - 2, 2, "\r\n") == 0;
    file.append(record, 0, endsInLineEnd ? record.size() - 2 : record.size());
    // For a room of 100 and a record of 90 bytes ending in CR LF, 88 bytes are written above, then
    // 10 blanks here, then CR LF: 100 in all.
    file.append(static_cast<std::size_t>(*room) - record.size(), ' ');
    if (endsInLineEnd) file += "\r\n";
  }
  return file;
}

std::string buildDatafile(const std::vector<FontSource>& sources) {
  std::vector<std::string> records;
  std::string problems;
  for (int set = 1; set <= state::kSetCount; ++set) {
    // A missing source leaves records short, but it also adds a problem, so the throw below comes
    // before layOutDatafile could see the wrong count.
    if (static_cast<std::size_t>(set) > sources.size()) {
      problems += prefix(set) + "no font source\n";
      continue;
    }
    BuiltSet built = buildSet(sources[static_cast<std::size_t>(set - 1)], set);
    for (const std::string& problem : built.problems) problems += problem + "\n";
    records.push_back(std::move(built.record));
  }
  if (!problems.empty()) throw FontSourceError(problems);
  return layOutDatafile(records);
}

}  // namespace fontkit
