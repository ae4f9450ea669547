// ans and asc: each screenful of lines drawn by the renderer's own code on a screen in memory,
// read back and laid out by the writer's block function, byte for byte what Write Text to File
// puts in a new file.
#include "cli/export_block.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "console/console.h"
#include "console/console_failure.h"
#include "console/memory_backend.h"
#include "text/render.h"

namespace cli {
namespace {

class FileBlocks : public BannerExport {
 public:
  FileBlocks(const charset::GlyphLookup& glyphs, const BannerShape& shape,
             output::OutputFormat format, std::string ansiPrefix, OutputSink& out)
      : glyphs_(glyphs),
        format_(format),
        prefix_(std::move(ansiPrefix)),
        out_(out),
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
    console_.setColors(7, 0);
    console_.clearScreen();
    bool wrapped = false;
    try {
      text::drawBigLetters(console_, glyphs_,
                           std::span(lines).first(static_cast<std::size_t>(count)), wrapped);
    } catch (const console::ConsoleFailure&) {
      throw std::runtime_error("set " + std::to_string(glyphs_.set().setNumber) +
                               ": the lines run off the screen");
    }
    out_.write(output::blockBytes(format_, prefix_, output::readScreenRows(console_)));
  }

  const charset::GlyphLookup& glyphs_;
  output::OutputFormat format_;
  std::string prefix_;
  OutputSink& out_;
  int linesPerScreen_;
  std::array<Line, state::kMaxTextLines> lines_;
  int count_ = 0;
  console::MemoryBackend backend_;
  console::Console console_{backend_};
  BandBreaker bands_;  // last: it sends bands to the members above
};

}  // namespace

std::unique_ptr<BannerExport> fileBlocks(const charset::GlyphLookup& glyphs, BannerShape shape,
                                         output::OutputFormat format, std::string ansiPrefix,
                                         OutputSink& out) {
  return std::make_unique<FileBlocks>(glyphs, shape, format, std::move(ansiPrefix), out);
}

}  // namespace cli
