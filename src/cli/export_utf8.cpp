// utf8: the rows the screen would show, as UTF-8 text.
#include "cli/export_utf8.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "console/cp437.h"

namespace cli {
namespace {

// Rows go straight to write(), or, when padding is on, wait in block_ until endBlock() can measure
// the widest. The row number travels with them because the paint finds its band by it. A user has
// to end with finish(), or the last held block never comes out.
class Utf8Rows : public RowWriter {
 public:
  Utf8Rows(OutputSink& out, std::string sgr, bool padBlocks, GradientPaint* paint)
      : out_(out), sgr_(std::move(sgr)), padBlocks_(padBlocks), paint_(paint) {
    // Each byte is converted once here, so that write() only looks it up. Code page 437 needs at
    // most three UTF-8 bytes a character, which fit an entry's four.
    for (int code = 0; code < 256; ++code) {
      std::string bytes;
      console::appendUtf8(bytes, console::cp437ToUnicode(static_cast<std::uint8_t>(code)));
      auto& entry = table_[static_cast<std::size_t>(code)];
      entry.length = static_cast<std::uint8_t>(bytes.size());
      bytes.copy(entry.bytes.data(), bytes.size());
    }
  }

  void row(std::string_view cp437) override {
    ++rowNumber_;
    if (!padBlocks_) return write(cp437, 0, rowNumber_);
    // Held until the block's width is known; the strings keep their memory for the next.
    if (held_ == block_.size()) block_.emplace_back();
    block_[held_++].assign(cp437);
  }

  void note(std::string_view utf8) override {
    // The held rows go first, so that the note stays below them. It takes no row number.
    endBlock();
    out_.write(utf8);
    out_.put('\n');
  }

  void endBlock() override {
    std::size_t width = 0;
    for (std::size_t i = 0; i < held_; ++i) width = std::max(width, block_[i].size());
    // rowNumber_ stands at the last held row: at 7 with three rows held, the block starts at 7 - 3
    // + 1 = 5.
    const std::int64_t first = rowNumber_ - static_cast<std::int64_t>(held_) + 1;
    for (std::size_t i = 0; i < held_; ++i) {
      write(block_[i], width - block_[i].size(), first + static_cast<std::int64_t>(i));
    }
    held_ = 0;
  }

  void finish() override { endBlock(); }

 private:
  void write(std::string_view cp437, std::size_t blanks, std::int64_t rowNumber) {
    if (!sgr_.empty()) out_.write(sgr_);
    const Extent* band = paint_ != nullptr ? paint_->bandOf(rowNumber) : nullptr;
    std::optional<ShownColour> shown;
    for (std::size_t i = 0; i < cp437.size(); ++i) {
      const char ch = cp437[i];
      // A blank leaves shown as it is, so a gap between two cells of one colour costs no sequence.
      if (band != nullptr && ch != ' ') {
        const ShownColour colour = colourAt(paint_->gradient, paint_->depth, *band, rowNumber,
                                            static_cast<std::int64_t>(i) + 1);
        if (colour != shown)
          out_.write(foregroundChange(shown, colour, paint_->depth, paint_->background));
        shown = colour;
      }
      const auto& entry = table_[static_cast<unsigned char>(ch)];
      out_.write(std::string_view(entry.bytes.data(), entry.length));
    }
    // Without an sgr the colour ends before the padding; with one the reset waits until after it,
    // so that the background covers the blanks too.
    if (shown && sgr_.empty()) out_.write("\x1b[0m");
    for (; blanks > 0; --blanks) out_.put(' ');
    if (!sgr_.empty()) out_.write("\x1b[0m");
    out_.put('\n');
  }

  struct Utf8Char {
    std::array<char, 4> bytes{};
    std::uint8_t length = 0;
  };

  OutputSink& out_;
  std::string sgr_;
  bool padBlocks_;
  GradientPaint* paint_;
  std::int64_t rowNumber_ = 0;
  std::vector<std::string> block_;
  // How many strings of block_ belong to the current block; those beyond are leftovers kept for
  // their memory.
  std::size_t held_ = 0;
  std::array<Utf8Char, 256> table_;
};

}  // namespace

std::unique_ptr<RowWriter> utf8Rows(OutputSink& out, std::string sgr, bool padBlocks,
                                    GradientPaint* paint) {
  return std::make_unique<Utf8Rows>(out, std::move(sgr), padBlocks, paint);
}

}  // namespace cli
