// Text into a layout: UTF-8 characters (a byte that is not UTF-8 counts as its Latin-1
// character, as FIGlet reads bytes), and the banner as UTF-8 rows.
#pragma once

#include <string>
#include <string_view>

#include "figfont/layout.h"

namespace figfont {

void addText(FigureLayout& layout, std::string_view utf8);

// Text that comes in pieces (standard input as it is read): a character cut between two
// pieces is joined, so that the pieces give the rows the whole text gives.
class TextFeeder {
 public:
  explicit TextFeeder(FigureLayout& layout) : layout_(layout) {}
  void feed(std::string_view bytes);
  // The end of the text: a character still cut short goes as its bytes.
  void finish();

 private:
  FigureLayout& layout_;
  std::string pending_;  // at most 3 bytes of a character begun
};

// The rows of a whole text, each ended by '\n': what FIGlet prints for it.
// `beyondFiglet`, when given, tells whether FIGlet's own rows for it are undefined.
std::string figure(const Font& font, const LayoutSettings& settings, std::string_view utf8,
                   bool* beyondFiglet = nullptr);

}  // namespace figfont
