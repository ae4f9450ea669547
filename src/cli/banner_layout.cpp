#include "cli/banner_layout.h"

#include <algorithm>
#include <array>
#include <utility>

#include "charset/line_rules.h"

namespace cli {
std::size_t fittingLength(const charset::GlyphLookup& glyphs, std::string_view text,
                          std::int64_t width) {
  charset::LayoutLimits limits;
  limits.edge = width - 1;  // the renderer's 79 on 80 columns
  limits.whenWrapped = charset::AfterWrap::stopAtOnce;
  // A band of glyphs that move the column on holds fewer characters than it has columns:
  // look at that much first, and further only for glyphs that do not move it.
  std::size_t probe = static_cast<std::size_t>(std::max<std::int64_t>(width, 1)) + 1;
  std::size_t fits = 0;
  for (;;) {
    const charset::LayoutLine line{text.substr(0, probe)};
    const charset::LayoutFacts facts = charset::layoutLines(glyphs, std::span(&line, 1), limits,
                                                            [](const charset::GlyphPlacement&) {});
    if (facts.wrapped || probe >= text.size()) {
      fits = facts.wrapped ? facts.firstWrapIndex : text.size();
      break;
    }
    probe *= 2;
  }
  // The wrap tests look at row 1 alone; a longer row must still end within the width, or the
  // screen would carry it to the next row.
  charset::LayoutLimits within;
  within.overflow = charset::Overflow::stop;
  within.edge = width;
  const charset::LayoutLine fitting{text.substr(0, fits)};
  const int placed = charset::layoutLines(glyphs, std::span(&fitting, 1), within,
                                          [](const charset::GlyphPlacement&) {})
                         .placed;
  return std::min(fits, static_cast<std::size_t>(placed));
}

std::int64_t glyphRoom(const state::CharacterSet& set, const state::Glyph& glyph) {
  // The pre-draw test at column 1 passes when row 1 and the advance end before the last
  // column but one; the rows drawn must end within the columns too.
  std::int64_t room = charset::rowLength(glyph, 1) + glyph.advance + 2;
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    if (charset::rowPresent(set, k)) room = std::max(room, charset::rowLength(glyph, k));
  }
  return std::max<std::int64_t>(room, 1);
}

std::int64_t widestGlyphRoom(const charset::GlyphLookup& glyphs) {
  std::int64_t widest = 1;
  for (int code = 0; code < 256; ++code) {
    widest = std::max(widest, glyphRoom(glyphs.set(), glyphs(static_cast<char>(code))));
  }
  return widest;
}

std::optional<std::int64_t> unbrokenWidth(const charset::GlyphLookup& glyphs,
                                          std::string_view text) {
  const auto whole = [&](std::int64_t width) {
    return fittingLength(glyphs, text, width) == text.size();
  };
  // Wider never breaks more, so the first width that holds it lies between the last that
  // did not and the first doubling that did.
  constexpr std::int64_t kFarthest = std::int64_t{1} << 40;
  std::int64_t low = 0;  // does not hold it (or is no width)
  std::int64_t high = 1;
  while (!whole(high)) {
    if (high >= kFarthest) return std::nullopt;
    low = high;
    high *= 2;
  }
  while (high - low > 1) {
    const std::int64_t middle = low + (high - low) / 2;
    (whole(middle) ? high : low) = middle;
  }
  return high;
}

bool breakIntoBands(const charset::GlyphLookup& glyphs, std::string_view line,
                    const BannerShape& shape, const BandSink& band) {
  BandBreaker breaker(glyphs, shape, band);
  breaker.add(line);
  return breaker.end();
}

BandBreaker::BandBreaker(const charset::GlyphLookup& glyphs, const BannerShape& shape,
                         BandSink band)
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
  text = charset::withoutLeadingBlanks(text);
  const std::int64_t columns = std::max<std::int64_t>(roomRightOfOffset(shape_), 1);
  const std::int64_t width = charset::drawnWidth(glyphs_, {text});
  band_({text,
         shape_.offset + (shape_.right ? charset::flushRightOffset(glyphs_, text, width, columns)
                                       : charset::centredOffset(glyphs_, text, width, columns))});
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

}  // namespace cli
