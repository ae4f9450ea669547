// The datafile's extension, "$SETDATA.EXT" beside "$SETDATA": every set's digits and
// punctuation, then every set's lower case, in the records' field syntax. The datafile itself
// never changes for it.
//
//   extra glyphs,1,54                   the marker, the layout, the number of sets
//    1,  412                            per set in order: its number and its part's bytes,
//    ...                                in fixed columns, so the index has one size
//   54,  977
//   1,3,12345,2                         set 1's part: set, glyphHeight, letters check, count
//   48,row 1,row 2,row 3,3              a glyph: its character's code, its rows, its advance
//   33,"|",...                          (quoted as the records' rows are)
//   2,4,...                             set 2's part follows at once
//   ...
//   lower case,1,54                     right after set 54's part: the lower case's index,
//    1,  1203                           of the same form, then its 54 parts, each a-z or
//    ...                                nothing (count 26 or 0)
//   1,3,12345,26
//   97,row 1,row 2,row 3,3
//
// A reader of the digits alone reads the first index and the part it asks for, and never
// looks past set 54's part: it takes the file as it always did and draws a-z as capitals.
// An extension ending after set 54's part has no lower case, and every set draws capitals.
//
// The letters check ties a part to the record it was drawn beside: a datafile whose letters
// changed since shows the part as out of step rather than drawing glyphs that no longer fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/character_set.h"

namespace charset {

// Where the extension of the datafile at `datafilePath` lies: beside it, never searched for.
std::string extensionPath(const std::string& datafilePath);

inline constexpr std::string_view kExtensionMarker = "extra glyphs";
inline constexpr int kExtensionLayout = 1;
inline constexpr std::size_t kMarkerLineSize = 19;  // "extra glyphs,1,54" CR LF
inline constexpr std::size_t kIndexLineSize = 10;   // "NN,LLLLL" CR LF
inline constexpr std::size_t kIndexSize =
    kMarkerLineSize + static_cast<std::size_t>(state::kSetCount) * kIndexLineSize;
inline constexpr std::string_view kLowerCaseMarker = "lower case";
inline constexpr std::size_t kLowerCaseMarkerLineSize = 17;  // "lower case,1,54" CR LF
inline constexpr std::size_t kLowerCaseIndexSize =
    kLowerCaseMarkerLineSize + static_cast<std::size_t>(state::kSetCount) * kIndexLineSize;
// A part's length must fit an integer field.
inline constexpr std::size_t kMaxPartSize = 32767;

// A 15-bit digest of what the builder wrote into the set's record: the header, and rows 1 to
// glyphHeight and the advance of every glyph.
std::int16_t lettersCheck(const state::CharacterSet& set);

}  // namespace charset
