#include "figfont/text_input.h"

#include <optional>

#include "figfont/row_text.h"
#include "figfont/utf8.h"

namespace figfont {
namespace {

class TextRows : public RowSink {
 public:
  explicit TextRows(std::string& out) : out_(out) {}
  void row(std::u32string_view row) override {
    appendRowText(row, out_);
    out_.push_back('\n');
  }

 private:
  std::string& out_;
};

}  // namespace

void addText(FigureLayout& layout, std::string_view utf8) {
  while (!utf8.empty()) {
    const std::optional<char32_t> ch = decodeOne(utf8);
    if (ch) {
      layout.add(*ch);
    } else {
      layout.add(static_cast<unsigned char>(utf8.front()));
      utf8.remove_prefix(1);
    }
  }
}

std::string figure(const Font& font, const LayoutSettings& settings, std::string_view utf8,
                   bool* beyondFiglet) {
  std::string out;
  TextRows rows(out);
  FigureLayout layout(font, settings, rows);
  addText(layout, utf8);
  layout.finish();
  if (beyondFiglet != nullptr) *beyondFiglet = layout.beyondFiglet();
  return out;
}

}  // namespace figfont
