#include "charset/band_breaking.h"

#include <algorithm>
#include <utility>

#include "charset/line_rules.h"

namespace charset {

std::size_t fittingLength(const GlyphLookup& glyphs, std::string_view text, std::int64_t width) {
  LayoutLimits limits;
  limits.edge = width - 1;  // the renderer's 79 on 80 columns
  limits.whenWrapped = AfterWrap::stopAtOnce;
  // A band of glyphs that move the column on holds fewer characters than it has columns:
  // look at that much first, and further only for glyphs that do not move it.
  std::size_t probe = static_cast<std::size_t>(std::max<std::int64_t>(width, 1)) + 1;
  std::size_t fits = 0;
  for (;;) {
    const LayoutLine line{text.substr(0, probe)};
    const LayoutFacts facts =
        layoutLines(glyphs, std::span(&line, 1), limits, [](const GlyphPlacement&) {});
    if (facts.wrapped || probe >= text.size()) {
      fits = facts.wrapped ? facts.firstWrapIndex : text.size();
      break;
    }
    probe *= 2;
  }
  // The wrap tests look at row 1 alone; a longer row must still end within the width, or the
  // screen would carry it to the next row.
  LayoutLimits within;
  within.overflow = Overflow::stop;
  within.edge = width;
  const LayoutLine fitting{text.substr(0, fits)};
  const int placed =
      layoutLines(glyphs, std::span(&fitting, 1), within, [](const GlyphPlacement&) {}).placed;
  return std::min(fits, static_cast<std::size_t>(placed));
}

bool breakIntoBands(const GlyphLookup& glyphs, std::string_view line, const BandShape& shape,
                    const BandSink& band) {
  BandBreaker breaker(glyphs, shape, band);
  breaker.add(line);
  return breaker.end();
}

BandBreaker::BandBreaker(const GlyphLookup& glyphs, const BandShape& shape, BandSink band)
    : glyphs_(glyphs), shape_(shape), band_(std::move(band)) {}

void BandBreaker::add(std::string_view piece) {
  held_.append(piece);
  // The bands are the same whenever they are cut; a short line is cut once, at its end.
  if (held_.size() >= kCutFrom) cutBands(false);
}

bool BandBreaker::end() {
  cutBands(true);
  if (!any_) send({});
  held_.clear();
  dropBlanks_ = any_ = false;
  return std::exchange(brokenWord_, false);
}

void BandBreaker::send(std::string_view text) {
  any_ = true;
  if (!shape_.center && !shape_.right) return band_({text, shape_.offset});
  // Center/Tab takes its lines without their leading blanks.
  text = withoutLeadingBlanks(text);
  const std::int64_t columns = std::max<std::int64_t>(roomRightOfOffset(shape_), 1);
  const std::int64_t width = drawnWidth(glyphs_, {text});
  band_({text, shape_.offset + (shape_.right ? flushRightOffset(glyphs_, text, width, columns)
                                             : centredOffset(glyphs_, text, width, columns))});
}

void BandBreaker::cutBands(bool lineEnds) {
  const std::int64_t columns = std::max<std::int64_t>(roomRightOfOffset(shape_), 1);
  const auto limit = static_cast<std::size_t>(std::max(shape_.letterLimit, 0));
  std::string_view rest = held_;
  // Blanks at a break go, and so do those that follow in later pieces.
  const auto dropBlanks = [&] {
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    dropBlanks_ = rest.empty();
  };
  if (dropBlanks_) dropBlanks();
  while (!rest.empty()) {
    std::size_t fits = std::min(fittingLength(glyphs_, rest, columns), limit);
    if (fits >= rest.size()) {
      // The band may hold more of what is still to come.
      if (!lineEnds && rest.size() < kMostHeld) break;
      if (lineEnds) {
        send(rest);
        rest = {};
        break;
      }
      fits = kMostHeld;  // full of glyphs that take no room: it ends here
    }
    // The last blank at or before the first character that does not fit ends the words.
    const std::size_t blank = rest.find_last_of(' ', fits);
    const std::size_t firstWord = rest.find_first_not_of(' ');
    if (blank != std::string_view::npos &&
        (firstWord == std::string_view::npos || firstWord > blank)) {
      dropBlanks();  // only blanks before the word: it starts the band
      continue;
    }
    const bool inWord = blank == std::string_view::npos;
    brokenWord_ |= inWord;
    const std::size_t cut = inWord ? std::max<std::size_t>(fits, 1) : blank;
    const std::string_view words = rest.substr(0, cut);
    send(words.substr(0, words.find_last_not_of(' ') + 1));
    rest.remove_prefix(cut);
    dropBlanks();
  }
  held_.erase(0, held_.size() - rest.size());
}

}  // namespace charset
