#include "fontkit/review_sheet.h"

#include <algorithm>
#include <array>
#include <string>

#include "fontkit/big_text.h"
#include "fontkit/datafile_writer.h"

namespace fontkit {
namespace {

constexpr int kReviewWidth = 160;

// Words, then every letter and glyph, then the pairs and groups a reader must tell apart.
// Mixed case: a set without its own a-z draws them as capitals.
constexpr std::array<std::string_view, 11> kReviewTexts = {
    "Hello World",
    "The quick brown fox jumps",
    "KALIGRON Kaligron",
    "Happy 2027! 4.99 & 50% off?",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "abcdefghijklmnopqrstuvwxyz",
    kExtraCharacters,
    "DBO MNWH VY QO KH TY XH",
    "O0 I1 S5 B8 Z2 G6",
    "l1I o0O s5 z2 g9 b6 q9",
    "\"Quoted,\" (she said); a-b+c=d/e: #1 @ 10*2%",
};

std::string title(const NumberedSource& entry) {
  const FontSource& source = *entry.source;
  return "Set " + std::to_string(entry.number) + "  " + source.name + "  (" +
         std::to_string(source.set.sizeRows) + " rows by " +
         std::to_string(source.set.sizeColumns) + " columns)";
}

}  // namespace

CellSheet reviewSheet(const NumberedSource& entry) {
  const FontSource& source = *entry.source;
  CellSheet sheet;
  const std::string size = sizeLine(entry.number, encodeRecord(source.set).size());
  sheet.put(0, 0, title(entry) + "  " + size.substr(size.find(": ") + 2), kYellow);
  const std::string missing = missingExtraGlyphs(source);
  sheet.put(1, 0,
            missing.empty() ? "All digits and punctuation drawn"
                            : "Not drawn yet, shown as the blank glyph: " + missing,
            kCyan);
  if (!source.extraGlyphs.contains('a')) {
    sheet.put(2, 0, "No lower case yet: a-z are shown as the capitals", kCyan);
  }
  int row = 4;
  for (std::string_view text : kReviewTexts) {
    // A line of glyphs not drawn yet would be a band of blanks.
    const bool drawsSomething = std::any_of(text.begin(), text.end(), [&](char c) {
      return (c >= 'A' && c <= 'Z') || source.extraGlyphs.contains(c);
    });
    if (drawsSomething) row += drawBigParagraph(sheet, row, 0, source, text, kReviewWidth);
  }
  return sheet;
}

CellSheet bannerSheet(const std::vector<NumberedSource>& sets, std::string_view text) {
  CellSheet sheet;
  int row = 0;
  for (const NumberedSource& entry : sets) {
    sheet.put(row, 0, title(entry), kCyan);
    row += 2 + drawBigParagraph(sheet, row + 2, 0, *entry.source, text, kReviewWidth);
  }
  return sheet;
}

}  // namespace fontkit
