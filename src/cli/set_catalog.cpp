/*
 * Lists the character sets, and draws a text in each of them under a heading that tells how well
 * it fits. For each set the text is first measured, which splits it into lines, converts them to
 * code page 437 and breaks them into bands without drawing; the heading is written from those
 * figures, and the same converted lines are then drawn. A set whose widest glyph has no room gets
 * a line saying so, and the next set follows.
 */
#include "cli/set_catalog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "charset/glyph_lookup.h"
#include "charset/line_rules.h"
#include "cli/cli_options.h"
#include "cli/drawn_rows.h"
#include "cli/input_lines.h"
#include "cli/set_names.h"
#include "console/cp437.h"

namespace cli {
namespace {

constexpr int kScreenWidth = 80;

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string rightAligned(int number, std::size_t width) {
  std::string text = std::to_string(number);
  // The sizes are unsigned, so a number longer than the width must be caught before the
  // subtraction wraps; it is returned whole.
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// What one set makes of the text: its bands, its widest band, the width that breaks none of
// its lines, and what the screen lacks for it.
struct Drawing {
  std::vector<std::string> lines;  // code page 437
  std::int64_t width = 0;          // drawn at no offset: the text's own width
  std::optional<std::int64_t> unbroken;
  bool tooManyLetters = false;   // a band holds more than a line of the set takes
  bool widerThanScreen = false;  // a band that the screen's line would wrap at its offset
  bool tooManyLines = false;
  bool brokenWord = false;
};

// `room`: what the widest glyph needs, which -w must leave right of the offset.
Drawing measure(const charset::GlyphLookup& glyphs, std::string_view text, const BannerShape& shape,
                std::int64_t room) {
  const state::CharacterSet& set = glyphs.set();
  Drawing drawing;
  std::size_t bandCount = 0;
  // A negative limit becomes 0 here, as it would turn into a huge count in the unsigned type.
  const auto letters = static_cast<std::size_t>(std::max<int>(set.maxCharsPerLine, 0));
  std::int64_t unbroken = 0;
  bool everyLineHeld = true;
  forEachTextLine(text, [&](std::string_view line) {
    // Copied, because forEachTextLine reuses one string for all its lines. The views below point
    // into this copy and are used only before the next line is added, which may move it.
    drawing.lines.emplace_back(line);
    const std::string_view kept = drawing.lines.back();
    // Centred lines lose their leading blanks before they are measured, as on Center/Tab.
    const std::string_view measured = shape.center ? charset::withoutLeadingBlanks(kept) : kept;
    if (const auto width = unbrokenWidth(glyphs, measured)) {
      unbroken = std::max(unbroken, *width);
    } else {
      // One line without an unbroken width is enough to leave the suggested -w out of the heading.
      everyLineHeld = false;
    }
    // `|=` calls breakIntoBands for every line. With `||` the call would be skipped after the
    // first broken word, and the later bands would be missing from the count and the widths.
    drawing.brokenWord |= breakIntoBands(glyphs, kept, shape, [&](const charset::LayoutLine& band) {
      ++bandCount;
      drawing.width = std::max(drawing.width, charset::drawnWidth(glyphs, {band.text}));
      drawing.tooManyLetters |= band.text.size() > letters;
      // The band is too wide when fewer of its letters fit between the offset and the screen's
      // edge than it holds.
      drawing.widerThanScreen |=
          fittingLength(glyphs, band.text, kScreenWidth - shape.offset) < band.text.size();
    });
  });
  // The -w that holds every line unbroken and is accepted.
  const std::int64_t width = shape.offset + std::max(unbroken, room);
  // With an offset of 4, a longest line of 50 and a room of 12, the width is 54; a short text is
  // held up to the room of the widest glyph instead.
  if (everyLineHeld && width <= kMaxWidth) drawing.unbroken = width;
  drawing.tooManyLines =
      bandCount > static_cast<std::size_t>(std::max<int>(set.maxLinesPerScreen, 0));
  return drawing;
}

// The width always appears, the rest only where it applies, as in "(more than the screen holds: 80
// columns, 25 lines; a word broken between letters)".
std::string heading(int number, const state::CharacterSet& set, const Drawing& drawing) {
  std::string line = std::to_string(number) + " " + std::string(setName(number)) + ": " +
                     std::to_string(drawing.width) + " columns wide";
  if (drawing.unbroken) line += ", unbroken from -w " + std::to_string(*drawing.unbroken);
  std::vector<std::string> lacks;
  if (drawing.tooManyLetters)
    lacks.push_back(std::to_string(set.maxCharsPerLine) + " letters a line");
  if (drawing.widerThanScreen) lacks.push_back(std::to_string(kScreenWidth) + " columns");
  if (drawing.tooManyLines) lacks.push_back(std::to_string(set.maxLinesPerScreen) + " lines");
  std::string marks;
  for (std::size_t i = 0; i < lacks.size(); ++i) {
    // Only the first shortage brings the introduction; the others follow it after commas.
    marks += (i == 0 ? "more than the screen holds: " : ", ") + lacks[i];
  }
  if (drawing.brokenWord)
    marks += std::string(marks.empty() ? "" : "; ") + "a word broken between letters";
  if (!marks.empty()) line += " (" + marks + ")";
  return line;
}

std::string notDrawn(int number, std::int64_t widthNeeded) {
  return std::to_string(number) + " " + std::string(setName(number)) +
         ": not drawn (its widest glyph needs -w " + std::to_string(widthNeeded) + ")";
}

}  // namespace

// The text after the last line end is passed on even when empty, so "a\n" gives "a" and an empty
// line, and an empty text gives one empty line. The view handed to `line` holds only during that
// call.
void forEachTextLine(std::string_view utf8, const std::function<void(std::string_view)>& line) {
  std::string cp437;
  LineEnds ends(utf8);
  std::size_t start = 0;
  while (const std::optional<LineEnd> at = ends.next()) {
    console::fromUtf8Leniently(utf8.substr(start, at->end - start), cp437);
    line(cp437);
    start = at->next;
  }
  console::fromUtf8Leniently(utf8.substr(start), cp437);
  line(cp437);
}

void listSets(const SetLoader& load, OutputSink& out) {
  // The longest name has to be known before the first row is written, so the names are gone
  // through twice.
  std::size_t nameWidth = 0;
  for (int set = 1; set <= state::kSetCount; ++set) {
    nameWidth = std::max(nameWidth, setName(set).size());
  }
  for (int number = 1; number <= state::kSetCount; ++number) {
    const state::CharacterSet& set = load(number);
    out.write(rightAligned(number, 2) + "  " + padded(std::string(setName(number)), nameWidth) +
              "  " + std::to_string(set.glyphHeight) + " rows  " +
              rightAligned(set.maxCharsPerLine, 2) + " letters a line  " +
              std::to_string(set.maxLinesPerScreen) + " lines\n");
  }
}

void drawInEverySet(const LookupLoader& load, std::optional<std::string_view> text,
                    const BannerShape& shape, RowWriter& rows, bool continued) {
  for (int number = 1; number <= state::kSetCount; ++number) {
    const charset::GlyphLookup glyphs = load(number);
    // A blank line parts the sets, and also parts the first from earlier output when `continued`
    // is set.
    if (number > 1 || continued) rows.note("");
    const std::int64_t room = widestGlyphRoom(glyphs);
    // Tested before measuring, so the text is broken into bands only where every glyph has room.
    // The width named in the note includes the offset: 4 and a room of 12 ask for -w 16.
    if (room > roomRightOfOffset(shape)) {
      rows.note(notDrawn(number, shape.offset + room));
      continue;
    }
    // Without a text, each set draws its own name.
    const Drawing drawing = measure(glyphs, text ? *text : setName(number), shape, room);
    rows.note(heading(number, glyphs.set(), drawing));
    const auto drawn = drawnRows(glyphs, shape, rows);
    for (const std::string& line : drawing.lines) drawn->addLine(line);
    drawn->finish();
  }
}

}  // namespace cli
