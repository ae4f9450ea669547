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

namespace {

// The bytes a character's first byte asks for (0 when it begins none of several bytes).
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// A character begun and not yet whole: a first byte, then only continuation bytes, too few.
bool begunCharacter(std::string_view bytes) {
  if (bytes.empty()) return false;
  const std::size_t length = sequenceLength(static_cast<unsigned char>(bytes[0]));
  if (bytes.size() >= length) return false;
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return false;
  }
  return true;
}

// Where a character begun at the end of `bytes` starts; the size when none is.
std::size_t begunTail(std::string_view bytes) {
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const std::size_t at = bytes.size() - back;
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if ((byte & 0xC0) == 0x80) continue;
    return begunCharacter(bytes.substr(at)) ? at : bytes.size();
  }
  return bytes.size();
}

}  // namespace

void TextFeeder::feed(std::string_view bytes) {
  if (!pending_.empty()) {
    while (!bytes.empty() && begunCharacter(pending_)) {
      pending_.push_back(bytes.front());
      bytes.remove_prefix(1);
    }
    if (begunCharacter(pending_)) return;
    addText(layout_, pending_);
    pending_.clear();
  }
  const std::size_t tail = begunTail(bytes);
  addText(layout_, bytes.substr(0, tail));
  pending_.assign(bytes.substr(tail));
}

void TextFeeder::finish() {
  addText(layout_, pending_);
  pending_.clear();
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
