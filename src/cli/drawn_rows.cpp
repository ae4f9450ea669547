// The lines of utf8 and html: bands of big letters drawn down a screen without a bottom.
#include "cli/drawn_rows.h"

#include "charset/glyph_drawer.h"
#include "cli/band_extents.h"
#include "cli/tall_screen.h"

namespace cli {
namespace {

class DrawnRows : public BannerExport {
 public:
  // Each band is drawn and its rows handed on before the next, however long the line;
  // capturing only `this` keeps the callback free of allocations, line after line.
  DrawnRows(const charset::GlyphLookup& glyphs, const BannerShape& shape, RowWriter& rows,
            GradientPaint* paint)
      : glyphs_(glyphs),
        rows_(rows),
        paint_(paint),
        bands_(glyphs, shape, [this](const charset::LayoutLine& band) { draw(band); }) {}

  void addPiece(std::string_view piece) override { bands_.add(piece); }

  void endLine() override {
    bands_.end();
    rows_.endBlock();
  }

  void finish() override {
    screen_.finish([&](std::string_view row) { rows_.row(row); });
    rows_.endBlock();
  }

 private:
  void draw(const charset::LayoutLine& band) {
    const state::CharacterSet& set = glyphs_.set();
    charset::LayoutLimits limits;
    limits.overflow = charset::Overflow::ignore;  // the bands are made to fit
    limits.firstRow = nextRow_;
    if (paint_ != nullptr) {
      // A band that draws nothing has nothing to colour, and no row of it is ever handed on
      // to drop it again: a line of blanks without an end would pile them up.
      const Extent extent = lineExtents(glyphs_, std::span(&band, 1), limits).front();
      if (extent.bottom >= extent.top) paint_->bands.push_back(extent);
    }
    nextRow_ =
        charset::layoutLines(glyphs_, std::span(&band, 1), limits,
                             [&](const charset::GlyphPlacement& at) {
                               charset::forEachGlyphRow(
                                   set, *at.glyph, at.row, at.column,
                                   [&](std::int64_t row, std::int64_t column,
                                       std::string_view text) { screen_.put(row, column, text); });
                             })
            .nextRow;
    screen_.release(nextRow_, [&](std::string_view row) { rows_.row(row); });
  }

  const charset::GlyphLookup& glyphs_;
  RowWriter& rows_;
  GradientPaint* paint_;
  BandBreaker bands_;
  TallScreen screen_;
  std::int64_t nextRow_ = 1;
};

}  // namespace

std::unique_ptr<BannerExport> drawnRows(const charset::GlyphLookup& glyphs,
                                        const BannerShape& shape, RowWriter& rows,
                                        GradientPaint* paint) {
  return std::make_unique<DrawnRows>(glyphs, shape, rows, paint);
}

}  // namespace cli
