// ans and asc: each screenful of lines drawn by the renderer's own code on a canvas,
// read back and laid out by the writer's block function, byte for byte what Write Text to File
// puts in a new file.
#include "cli/export_block.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "cli/band_extents.h"
#include "cli/gradient_block.h"
#include "console/canvas.h"
#include "console/console_failure.h"
#include "text/render.h"

namespace cli {
namespace {

class FileBlocks : public BannerExport {
 public:
  FileBlocks(const charset::GlyphLookup& glyphs, const BannerShape& shape,
             output::OutputFormat format, std::string ansiPrefix, OutputSink& out,
             BlockTally* tally, const GradientPaint* paint)
      : glyphs_(glyphs),
        format_(format),
        prefix_(std::move(ansiPrefix)),
        out_(out),
        tally_(tally),
        paint_(paint),
        linesPerScreen_(std::clamp<int>(glyphs.set().maxLinesPerScreen, 1, state::kMaxTextLines)),
        // Capturing only `this` keeps the callback free of allocations, line after line.
        bands_(glyphs, withLetterLimit(shape, glyphs.set()),
               [this](const charset::LayoutLine& band) { keep(band); }) {}

  void addPiece(std::string_view piece) override { bands_.add(piece); }
  void endLine() override { bands_.end(); }

  void finish() override { writeBlock(); }

 private:
  // A longer line would be cut by the renderer; it goes on the next line instead.
  static BannerShape withLetterLimit(BannerShape shape, const state::CharacterSet& set) {
    shape.letterLimit = set.maxCharsPerLine;
    return shape;
  }

  struct Line {
    std::string text;
    std::int64_t offset = 0;
  };

  void keep(const charset::LayoutLine& band) {
    Line& kept = lines_[static_cast<std::size_t>(count_++)];
    kept.text.assign(band.text);
    kept.offset = band.offset;
    if (count_ == linesPerScreen_) writeBlock();
  }

  // Like the writer, nothing is written for a screenful of empty lines.
  void writeBlock() {
    const int count = std::exchange(count_, 0);
    const auto used = std::span(lines_).first(static_cast<std::size_t>(count));
    if (std::all_of(used.begin(), used.end(), [](const Line& l) { return l.text.empty(); })) {
      return;
    }
    std::array<charset::LayoutLine, state::kMaxTextLines> lines{};
    for (int i = 0; i < count; ++i) {
      const Line& kept = lines_[static_cast<std::size_t>(i)];
      lines[static_cast<std::size_t>(i)] = {kept.text, kept.offset};
    }
    console_.setColors(console::kPlainColors);
    console_.clearScreen();
    bool wrapped = false;
    try {
      text::drawBigLetters(console_, glyphs_,
                           std::span(lines).first(static_cast<std::size_t>(count)), wrapped);
    } catch (const console::ConsoleFailure&) {
      throw std::runtime_error("set " + std::to_string(glyphs_.set().setNumber) +
                               ": the lines run off the screen");
    }
    const auto drawn = std::span(lines).first(static_cast<std::size_t>(count));
    const std::vector<std::string> rows = output::readScreenRows(console_);
    const std::string bytes = paint_ != nullptr
                                  ? gradientBlockBytes(rows, lineExtents(glyphs_, drawn, {}),
                                                       paint_->gradient, paint_->background)
                                  : output::blockBytes(format_, prefix_, rows);
    if (tally_ != nullptr) {
      tally_->bytes += bytes.size();
      // A gradient block has the plain one's lines: its reset opens the closing line.
      tally_->lines += static_cast<std::uint64_t>(
          output::blockLines(paint_ != nullptr ? std::string_view() : prefix_, rows));
    }
    out_.write(bytes);
  }

  const charset::GlyphLookup& glyphs_;
  output::OutputFormat format_;
  std::string prefix_;
  OutputSink& out_;
  BlockTally* tally_;
  const GradientPaint* paint_;
  int linesPerScreen_;
  std::array<Line, state::kMaxTextLines> lines_;
  int count_ = 0;
  console::Canvas console_;
  BandBreaker bands_;  // last: it sends bands to the members above
};

}  // namespace

std::unique_ptr<BannerExport> fileBlocks(const charset::GlyphLookup& glyphs, BannerShape shape,
                                         output::OutputFormat format, std::string ansiPrefix,
                                         OutputSink& out, BlockTally* tally,
                                         const GradientPaint* paint) {
  return std::make_unique<FileBlocks>(glyphs, shape, format, std::move(ansiPrefix), out, tally,
                                      paint);
}

}  // namespace cli
