// A file as --show reads it: its SAUCE record found, then its content interpreted onto a
// surface of the record's width, which may be any number. Input: the file's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/ansi_console.h"
#include "console/ansi_surface.h"
#include "output/sauce.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

// 25 rows of any width, scrolled in place; every access is checked.
class CheckedSurface : public console::AnsiSurface {
 public:
  explicit CheckedSurface(int width)
      : width_(width), cells_(static_cast<std::size_t>(width * console::kRows)) {}
  int columns() const override { return width_; }
  int rows() const override { return console::kRows; }
  console::Cell& at(int row, int column) override {
    require(row >= 1 && row <= console::kRows && column >= 1 && column <= width_);
    return cells_[static_cast<std::size_t>((row - 1) * width_ + (column - 1))];
  }
  console::Cursor& cursor() override { return cursor_; }
  void scrollUp(console::Cell blank) override {
    cells_.erase(cells_.begin(), cells_.begin() + width_);
    cells_.resize(static_cast<std::size_t>(width_ * console::kRows), blank);
  }
  void check() const {
    require(cursor_.row >= 1 && cursor_.row <= console::kRows);
    require(cursor_.column >= 1 && cursor_.column <= width_);
  }

 private:
  int width_;
  std::vector<console::Cell> cells_;
  console::Cursor cursor_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  namespace sauce = output::sauce;
  const std::size_t tailSize = std::min(size, sauce::kMaxTrailer);
  const auto trailer = sauce::findTrailer(file.substr(size - tailSize), size);
  const std::uint64_t contentEnd = trailer ? trailer->dataEnd : size;
  require(contentEnd <= size);
  // The record read back from its own bytes is the same record.
  if (trailer) {
    const std::string bytes = sauce::serializeRecord(trailer->record);
    require(bytes.size() == sauce::kRecordSize);
    const auto again = sauce::parseRecord(bytes);
    require(again && sauce::serializeRecord(*again) == bytes);
  }
  // Widths up to a few hundred columns keep each run short; the width is the record's.
  const int width = trailer && trailer->record.tInfo1 >= 1 && trailer->record.tInfo1 <= 400
                        ? trailer->record.tInfo1
                        : 80;
  CheckedSurface surface(width);
  console::AnsiConsole stream(surface);
  const std::string_view content = file.substr(0, static_cast<std::size_t>(contentEnd));
  stream.write(content.substr(0, content.size() / 2));
  surface.check();
  stream.write(content.substr(content.size() / 2));
  surface.check();
  return 0;
}
