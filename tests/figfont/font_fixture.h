// A small FIGfont written in the test, with each part open to change: the header, comments,
// the rows of each character, extra code tags, the line end, where the file stops.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "figfont/font.h"

namespace figfont_test {

struct FontText {
  std::string header = "flf2a$ 2 1 6 0 0";
  std::vector<std::string> comments;
  // A row with its endmarks; the default draws the character, then a bar, then a dash row.
  std::function<std::string(std::int32_t, int)> row = defaultRow;
  int required = figfont::kRequiredCount;
  std::vector<std::string> tags;
  std::function<std::string(int)> tagRow = [](int r) { return defaultRow('T', r); };
  std::string lineEnd = "\n";
  int cutAfterLines = -1;  // stop after this many lines

  static std::string defaultRow(std::int32_t code, int row) {
    const char ch = code > 32 && code < 127 && code != '@' ? static_cast<char>(code) : 'x';
    if (code == ' ') return row == 0 ? "$$@" : "$$@@";
    return row == 0 ? std::string{ch, '|', '@'} : std::string{'-', ch, '@', '@'};
  }

  std::string bytes() const {
    std::vector<std::string> lines = {header};
    lines.insert(lines.end(), comments.begin(), comments.end());
    for (int i = 0; i < required; ++i) {
      for (int r = 0; r < 2; ++r) lines.push_back(row(figfont::requiredCode(i), r));
    }
    for (const std::string& tag : tags) {
      lines.push_back(tag);
      for (int r = 0; r < 2; ++r) lines.push_back(tagRow(r));
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (cutAfterLines >= 0 && static_cast<int>(i) >= cutAfterLines) break;
      text += lines[i] + lineEnd;
    }
    return text;
  }
};

}  // namespace figfont_test
