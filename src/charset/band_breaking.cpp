#include "charset/band_breaking.h"

#include <algorithm>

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
                    const std::function<void(const LayoutLine&)>& band) {
  bool brokenWord = false;
  bool any = false;
  const std::int64_t columns = std::max<std::int64_t>(roomRightOfOffset(shape), 1);
  const auto limit = static_cast<std::size_t>(std::max(shape.letterLimit, 0));
  const auto dropBlanks = [](std::string_view& text) { text = withoutLeadingBlanks(text); };
  const auto add = [&](std::string_view text) {
    any = true;
    if (!shape.center && !shape.right) return band({text, shape.offset});
    dropBlanks(text);  // Center/Tab takes its lines without their leading blanks
    const std::int64_t width = drawnWidth(glyphs, {text});
    band({text, shape.offset + (shape.right ? flushRightOffset(glyphs, text, width, columns)
                                            : centredOffset(glyphs, text, width, columns))});
  };
  std::string_view rest = line;
  while (!rest.empty()) {
    const std::size_t fits = std::min(fittingLength(glyphs, rest, columns), limit);
    if (fits >= rest.size()) {
      add(rest);
      return brokenWord;
    }
    // The last blank at or before the first character that does not fit ends the words.
    const std::size_t blank = rest.find_last_of(' ', fits);
    const std::size_t firstWord = rest.find_first_not_of(' ');
    if (blank != std::string_view::npos &&
        (firstWord == std::string_view::npos || firstWord > blank)) {
      dropBlanks(rest);  // only blanks before the word: it starts the band
      continue;
    }
    const bool inWord = blank == std::string_view::npos;
    brokenWord |= inWord;
    const std::size_t cut = inWord ? std::max<std::size_t>(fits, 1) : blank;
    const std::string_view words = rest.substr(0, cut);
    add(words.substr(0, words.find_last_not_of(' ') + 1));
    rest.remove_prefix(cut);
    dropBlanks(rest);
  }
  if (!any) add({});
  return brokenWord;
}

}  // namespace charset
