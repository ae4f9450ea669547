// FIGfonts: the reader (zipped fonts included) and FIGlet's layout over any font and text.
// Input: six bytes of settings (layout choice and its number, print direction,
// justification, width low and high byte, flags: paragraph mode and where the text is cut
// in two), two bytes of text length, the text, and the font's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "figfont/font_error.h"
#include "figfont/font_reader.h"
#include "figfont/layout.h"
#include "figfont/row_text.h"
#include "figfont/text_input.h"
#include "figfont/zip_archive.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

// What must hold of every row: whole lines of the font's height, none wider than the width.
class CheckedRows : public figfont::RowSink {
 public:
  explicit CheckedRows(int width) : width_(width) {}
  void row(std::u32string_view row) override {
    if (width_ > 1) require(row.size() < static_cast<std::size_t>(width_));
    ++rows_;
  }
  long rows() const { return rows_; }

 private:
  int width_;
  long rows_ = 0;
};

class JoinedRows : public figfont::RowSink {
 public:
  explicit JoinedRows(std::string& out) : out_(out) {}
  void row(std::u32string_view row) override {
    figfont::appendRowText(row, out_);
    out_.push_back('\n');
  }

 private:
  std::string& out_;
};

figfont::LayoutChoice choiceOf(std::uint8_t kind, std::uint8_t number) {
  switch (kind % 7) {
    case 0:
      return figfont::LayoutChoice::fontDefault();
    case 1:
      return figfont::LayoutChoice::forceSmushing();
    case 2:
      return figfont::LayoutChoice::kerning();
    case 3:
      return figfont::LayoutChoice::fullWidth();
    case 4:
      return figfont::LayoutChoice::overlap();
    default:
      return figfont::LayoutChoice::fromNumber(static_cast<long>(number) - 2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  figfont::LayoutSettings settings;
  settings.layout = choiceOf(data[0] & 0x0F, data[1]);
  settings.direction = static_cast<figfont::Direction>(data[2] % 3);
  settings.justification = static_cast<figfont::Justification>((data[2] / 3) % 4);
  settings.width = 1 + ((data[3] | (data[4] << 8)) % 400);
  settings.paragraph = (data[5] & 1) != 0;
  const std::size_t textLength = std::min<std::size_t>(data[6] | (data[7] << 8), size - 8);
  const std::string_view text = input.substr(8, textLength);
  std::string fontBytes(input.substr(8 + textLength));

  figfont::Font font;
  try {
    if (figfont::isZipArchive(fontBytes)) fontBytes = figfont::firstEntry(fontBytes, 1 << 20);
    font = figfont::readFont(fontBytes);
  } catch (const figfont::FontError& error) {
    require(error.line() >= 0);
    return 0;
  }
  require(font.height >= 1 && font.height <= figfont::kMaxHeight);
  for (const auto& [code, glyph] : font.glyphs) {
    require(code != -1);
    require(glyph.height == static_cast<std::size_t>(font.height));
    for (const std::u32string& row : glyph.rows()) require(row.size() == glyph.width());
  }

  CheckedRows rows(settings.width);
  figfont::FigureLayout layout(font, settings, rows);
  figfont::addText(layout, text);
  layout.finish();
  require(rows.rows() % font.height == 0);

  // The text in two pieces, cut anywhere (inside a character too), gives the same rows.
  if (text.size() > 1) {
    const std::size_t cut = (data[5] >> 1) % text.size();
    const std::string whole = figfont::figure(font, settings, text);
    std::string pieces;
    JoinedRows joined(pieces);
    figfont::FigureLayout again(font, settings, joined);
    figfont::TextFeeder feeder(again);
    feeder.feed(text.substr(0, cut));
    feeder.feed(text.substr(cut));
    feeder.finish();
    again.finish();
    require(pieces == whole);
  }
  return 0;
}
