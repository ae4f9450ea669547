// Digits and punctuation for the generated test fonts, and a datafile with its extension, so
// the tests of the extension never depend on the real fonts' artwork.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "charset/datafile_writer.h"
#include "charset/extension_writer.h"
#include "charset/test_fonts.h"

namespace charset_testing {

// A test font of seven rows that keeps every rule, for sets with room for it (46).
inline const FontSpec kSevenRows = {.glyphHeight = 7,
                                    .maxLinesPerScreen = 3,
                                    .lineAdvance = 8,
                                    .rowPresent = {1, 1, 1, 1, 1, 1, 1},
                                    .sampleRows = 2,
                                    .sampleColumns = 13,
                                    .sizeRows = 7};

// A digit is three cells of itself a row, a mark one; the double quote, which no row may hold,
// is two backquotes; the full stop is a dot at the foot of a blank column pair (rows that
// must be quoted).
inline std::string extraGlyphRow(char ch, int row, int height) {
  if (ch == '"') return row == 1 ? "``" : "  ";
  if (ch == '.') return row == height ? ". " : "  ";
  return std::string(ch >= '0' && ch <= '9' ? 3 : 1, ch);
}

inline std::string extraGlyphText(const FontSpec& spec, std::string_view characters) {
  std::string text;
  for (char ch : characters) {
    const std::string width = std::to_string(extraGlyphRow(ch, 1, spec.glyphHeight).size());
    text.append("\nglyph ").append(1, ch).append(" ").append(width).append("\n");
    for (int k = 1; k <= spec.glyphHeight; ++k) {
      text.append("|").append(extraGlyphRow(ch, k, spec.glyphHeight)).append("|\n");
    }
  }
  return text;
}

// A source of the test fonts drawing `characters` too.
inline charset::FontSource testSourceWith(const FontSpec& spec, std::string_view characters) {
  return charset::parseFontSource(fontText(spec) + extraGlyphText(spec, characters),
                                  "test-" + std::to_string(spec.set) + ".txt");
}

// The 54 sources of a datafile, `shape` giving each set its spec and its digits and
// punctuation.
struct ExtraSetShape {
  FontSpec spec;
  std::string characters;
};
inline std::vector<charset::FontSource> sourcesWith(
    const std::function<ExtraSetShape(int set)>& shape) {
  std::vector<charset::FontSource> sources;
  for (int set = 1; set <= 54; ++set) {
    ExtraSetShape s = shape(set);
    s.spec.set = set;
    sources.push_back(testSourceWith(s.spec, s.characters));
  }
  return sources;
}

inline std::vector<const charset::FontSource*> pointersTo(
    const std::vector<charset::FontSource>& sources) {
  std::vector<const charset::FontSource*> pointers;
  for (const charset::FontSource& source : sources) pointers.push_back(&source);
  return pointers;
}

inline std::vector<std::string> extraParts(const std::vector<charset::FontSource>& sources) {
  std::vector<std::string> parts;
  for (int set = 1; set <= 54; ++set) {
    parts.push_back(charset::encodeExtraPart(sources[static_cast<std::size_t>(set - 1)], set));
  }
  return parts;
}

// Writes "$SETDATA" and "$SETDATA.EXT" of the sources into the folder; the datafile's path.
inline std::string writeDatafileWithExtension(const TempFolder& folder,
                                              const std::vector<charset::FontSource>& sources) {
  folder.write("$SETDATA.EXT", charset::buildExtension(pointersTo(sources)));
  return folder.write("$SETDATA", charset::buildDatafile(sources));
}

}  // namespace charset_testing
