#include "app/set_catalog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/drawn_rows.h"
#include "app/set_names.h"
#include "charset/glyph_lookup.h"

namespace app {
namespace {

constexpr int kScreenWidth = 80;

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string rightAligned(int number, std::size_t width) {
  std::string text = std::to_string(number);
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// What one set makes of the text: its bands, its widest row and what the screen lacks.
struct Drawing {
  std::vector<std::string> lines;  // code page 437
  std::int64_t width = 0;
  bool tooManyLetters = false;
  bool tooManyLines = false;
};

Drawing measure(const charset::GlyphLookup& glyphs, std::string_view text,
                const BannerShape& shape) {
  const state::CharacterSet& set = glyphs.set();
  Drawing drawing;
  std::size_t bandCount = 0;
  const auto letters = static_cast<std::size_t>(std::max<int>(set.maxCharsPerLine, 0));
  forEachTextLine(text, [&](std::string_view line) {
    drawing.lines.emplace_back(line);
    drawing.tooManyLetters |=
        breakIntoBands(glyphs, drawing.lines.back(), shape, [&](const charset::LayoutLine& band) {
          ++bandCount;
          drawing.width = std::max(drawing.width, drawnWidth(glyphs, band));
          drawing.tooManyLetters |=
              band.text.size() > letters ||
              fittingLength(glyphs, band.text, kScreenWidth) < band.text.size();
        });
  });
  drawing.tooManyLines =
      bandCount > static_cast<std::size_t>(std::max<int>(set.maxLinesPerScreen, 0));
  return drawing;
}

std::string heading(int number, const state::CharacterSet& set, const Drawing& drawing) {
  std::string line = std::to_string(number) + " " + std::string(setName(number)) + ": " +
                     std::to_string(drawing.width) + " columns";
  if (drawing.tooManyLetters || drawing.tooManyLines) {
    line += " (more than the screen holds: ";
    if (drawing.tooManyLetters) line += std::to_string(set.maxCharsPerLine) + " letters a line";
    if (drawing.tooManyLetters && drawing.tooManyLines) line += ", ";
    if (drawing.tooManyLines) line += std::to_string(set.maxLinesPerScreen) + " lines";
    line += ")";
  }
  return line;
}

}  // namespace

void forEachTextLine(std::string_view utf8, const std::function<void(std::string_view)>& line) {
  std::string cp437;
  for (;;) {
    const std::size_t end = utf8.find('\n');
    std::string_view piece = utf8.substr(0, end);
    if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    toCodePage437(piece, cp437);
    line(cp437);
    if (end == std::string_view::npos) return;
    utf8.remove_prefix(end + 1);
  }
}

void listSets(const SetLoader& load, OutputSink& out) {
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

void drawInEverySet(const LookupLoader& load, std::string_view text, const BannerShape& shape,
                    RowWriter& rows) {
  for (int number = 1; number <= state::kSetCount; ++number) {
    const charset::GlyphLookup glyphs = load(number);
    const state::CharacterSet& set = glyphs.set();
    const Drawing drawing = measure(glyphs, text.empty() ? setName(number) : text, shape);
    if (number > 1) rows.note("");
    rows.note(heading(number, set, drawing));
    const auto drawn = drawnRows(glyphs, shape, rows);
    for (const std::string& line : drawing.lines) drawn->addLine(line);
    drawn->finish();
  }
}

}  // namespace app
