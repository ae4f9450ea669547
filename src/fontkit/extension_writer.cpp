/*
 * Writes the digits, punctuation and lower case of the font sources as an extension to the
 * datafile, then reads the result back to prove it. buildExtension encodes two parts per set,
 * joins them with layOutExtension and runs verifyExtraGlyphs for each set on the finished text.
 * Both kinds of part come from encodePart and both sections from layOutSection, so a change to
 * either form affects the two alike. Nothing is returned unless every set reads back as drawn.
 */
#include "fontkit/extension_writer.h"

#include <array>
#include <cstdio>
#include <stdexcept>

#include "charset/datafile_error.h"
#include "charset/extension_layout.h"
#include "charset/extra_glyph_store.h"
#include "fontkit/datafile_writer.h"

namespace fontkit {
namespace {

// "%2d,%5d" with CR LF: the index's fixed columns.
std::string indexLine(int set, std::size_t length) {
  // The extra byte is for the null that snprintf writes at the end; without it the line feed would
  // be cut off.
  std::array<char, charset::kIndexLineSize + 1> line{};
  // Set 3 with 412 bytes gives " 3,  412" and CR LF, 10 characters. A length of six digits would
  // break the columns, so layOutSection checks the length first.
  std::snprintf(line.data(), line.size(), "%2d,%5zu\r\n", set, length);
  return line.data();
}

// The advance and rows 1 to height must match byte for byte; rows beyond height are not looked at.
bool sameGlyph(const state::Glyph& a, const state::Glyph& b, int height) {
  if (a.advance != b.advance) return false;
  for (int k = 1; k <= height; ++k) {
    if (a.rows(k) != b.rows(k)) return false;
  }
  return true;
}

}  // namespace

namespace {

// The part's head and each glyph of `characters` the source draws.
std::string encodePart(const FontSource& source, int set, std::string_view characters) {
  const state::CharacterSet& letters = source.set;
  std::string glyphs;
  int count = 0;
  for (char character : characters) {
    // The order follows `characters`, not the container's own. A character the source does not
    // draw is passed over and not counted, so a part may hold just its head with count 0.
    const auto found = source.extraGlyphs.find(character);
    if (found == source.extraGlyphs.end()) continue;
    ++count;
    // The code is written as a number, 35 for '#', so a character such as the comma cannot be
    // mistaken for a field separator. The cast keeps the code from coming out negative where char
    // is signed.
    glyphs += std::to_string(static_cast<unsigned char>(character));
    for (int k = 1; k <= letters.glyphHeight && k <= state::kMaxGlyphRows; ++k) {
      glyphs += ',';
      appendRow(glyphs, found->second.rows(k));
    }
    glyphs += "," + std::to_string(found->second.advance) + "\r\n";
  }
  // The head holds the count, which is known only after the loop; that is why the glyph lines are
  // gathered in a string of their own first.
  return std::to_string(set) + "," + std::to_string(letters.glyphHeight) + "," +
         std::to_string(charset::lettersCheck(letters)) + "," + std::to_string(count) + "\r\n" +
         glyphs;
}

// A section's index and its parts in set order.
std::string layOutSection(std::string_view marker, const std::vector<std::string>& parts,
                          std::string_view what) {
  if (parts.size() != static_cast<std::size_t>(state::kSetCount)) {
    throw std::invalid_argument("the extension needs 54 parts");
  }
  std::string file = std::string(marker) + "," + std::to_string(charset::kExtensionLayout) + "," +
                     std::to_string(state::kSetCount) + "\r\n";
  for (int set = 1; set <= state::kSetCount; ++set) {
    const std::size_t length = parts[static_cast<std::size_t>(set - 1)].size();
    if (length > charset::kMaxPartSize) {
      throw std::length_error("set " + std::to_string(set) + ": its " + std::string(what) +
                              " take " + std::to_string(length) + " bytes, more than " +
                              std::to_string(charset::kMaxPartSize));
    }
    // The index gives lengths, not positions: a part begins where the lengths before it add up to,
    // counted from the end of the index. The parts must therefore follow in the same order with
    // nothing between them.
    file += indexLine(set, length);
  }
  for (const std::string& part : parts) file += part;
  return file;
}

}  // namespace

std::string encodeExtraPart(const FontSource& source, int set) {
  return encodePart(source, set, kExtraCharacters);
}

std::string encodeLowerCasePart(const FontSource& source, int set) {
  return encodePart(source, set, state::kLowerCase);
}

std::string layOutExtension(const std::vector<std::string>& parts,
                            const std::vector<std::string>& lowerCaseParts) {
  std::string file = layOutSection(charset::kExtensionMarker, parts, "digits and punctuation");
  // An empty list leaves the section out altogether, while 54 parts without glyphs still write an
  // index and 54 heads.
  if (!lowerCaseParts.empty()) {
    file += layOutSection(charset::kLowerCaseMarker, lowerCaseParts, "lower case");
  }
  return file;
}

void verifyExtraGlyphs(std::string_view extension, int set, const FontSource& source) {
  state::ExtraGlyphs loaded;
  const charset::ExtensionLoad load =
      charset::readExtraGlyphs(extension, "the extension", set, source.set, loaded);
  if (load.state != charset::ExtensionState::loaded) throw charset::DatafileError(load.problem);
  for (char character : std::string(kExtraCharacters) + std::string(state::kLowerCase)) {
    // Both directions are checked: a drawn glyph must be read back the same, and one the source
    // lacks must not turn up in the loaded set.
    const auto drawn = source.extraGlyphs.find(character);
    const state::Glyph* read = loaded.find(character);
    const bool same =
        drawn == source.extraGlyphs.end()
            ? read == nullptr
            : read != nullptr && sameGlyph(*read, drawn->second, source.set.glyphHeight);
    if (!same) {
      throw charset::DatafileError("set " + std::to_string(set) + ": glyph " +
                                   std::string(1, character) +
                                   " reads back differently from the extension");
    }
  }
}

std::string buildExtension(const std::vector<const FontSource*>& sources) {
  if (sources.size() != static_cast<std::size_t>(state::kSetCount)) {
    throw std::invalid_argument("the extension needs 54 sources");
  }
  std::vector<std::string> parts;
  std::vector<std::string> lowerCaseParts;
  for (int set = 1; set <= state::kSetCount; ++set) {
    // The pointers are followed without a test, so none may be null, and the sources must live
    // until the reading back below is done.
    const FontSource& source = *sources[static_cast<std::size_t>(set - 1)];
    parts.push_back(encodeExtraPart(source, set));
    lowerCaseParts.push_back(encodeLowerCasePart(source, set));
  }
  const std::string extension = layOutExtension(parts, lowerCaseParts);
  // Reading back waits until the whole text exists, because a set's part is found through the
  // index in front of it.
  for (int set = 1; set <= state::kSetCount; ++set) {
    verifyExtraGlyphs(extension, set, *sources[static_cast<std::size_t>(set - 1)]);
  }
  return extension;
}

}  // namespace fontkit
