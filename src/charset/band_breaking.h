// How one text line is broken into bands of big letters: its words over as many bands as it
// takes, each band placed by the one layout with the renderer's wrap tests.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "charset/glyph_layout.h"

namespace charset {

struct BandShape {
  int width = 80;       // the columns a band may take, the offset included
  int offset = 0;       // added to every band
  bool center = false;  // each band centred in the columns right of the offset
  bool right = false;   // each band flush right within the width
  // ans and asc hold no more letters in a band than the set's line does.
  int letterLimit = std::numeric_limits<int>::max();
};

inline std::int64_t roomRightOfOffset(const BandShape& shape) {
  return shape.width - shape.offset;
}

using BandSink = std::function<void(const LayoutLine&)>;

// Calls band(line) for each band of one line in turn, its text a view into the line. A band
// holds the words that fit it; a word too long for a band on its own is broken at the letter
// where it stops fitting. The blanks where a line is broken are dropped. An empty line gives
// one empty band. True when a word was broken. Every glyph of the line must fit a band alone
// (within the columns right of the offset); one that does not is still placed, alone
// on its band, past the width.
bool breakIntoBands(const GlyphLookup& glyphs, std::string_view line, const BandShape& shape,
                    const BandSink& band);

// The same for a line that comes in pieces: each band goes out as soon as the text after it
// shows where it ends, so no more than a band and a piece are held, however long the line.
// A band that holds kMostHeld characters without being full (glyphs that do not move the
// column on) ends there, as a word too long would.
class BandBreaker {
 public:
  static constexpr std::size_t kMostHeld = 65536;
  static constexpr std::size_t kCutFrom = 4096;  // held before bands are cut from it

  BandBreaker(const GlyphLookup& glyphs, const BandShape& shape, BandSink band);
  void add(std::string_view piece);
  // The line ends: its last band; true when a word was broken. The breaker is ready for the
  // next line.
  bool end();

 private:
  void cutBands(bool lineEnds);
  void send(std::string_view text);

  const GlyphLookup& glyphs_;
  BandShape shape_;
  BandSink band_;
  std::string held_;         // the line from the band not yet sent on
  bool dropBlanks_ = false;  // the line was broken here: blanks that follow go
  bool any_ = false;
  bool brokenWord_ = false;
};

// How many characters from the start of the text fit one band `width` columns wide: the
// renderer's wrap tests pass and every row a glyph draws ends within the width (at least 0).
std::size_t fittingLength(const GlyphLookup& glyphs, std::string_view text, std::int64_t width);

}  // namespace charset
