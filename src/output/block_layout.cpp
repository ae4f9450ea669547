#include "output/block_layout.h"

#include <algorithm>

namespace output {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kAsciiWidth = 79;  // column 80 is dropped in plain text

}  // namespace

std::string_view extensionOf(OutputFormat format) {
  return format == OutputFormat::ansi ? ".ANS" : ".ASC";
}

std::vector<std::string> readScreenRows(const console::Canvas& console) {
  std::vector<std::string> rows;
  rows.reserve(kReadBackRows);
  for (int r = 1; r <= kReadBackRows; ++r) {
    std::string row(console::kColumns, ' ');
    for (int c = 1; c <= console::kColumns; ++c) {
      row[static_cast<std::size_t>(c - 1)] = static_cast<char>(console.readScreenChar(r, c));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

int lastNonBlankRow(const std::vector<std::string>& rows) {
  for (std::size_t r = rows.size(); r > 0; --r) {
    const std::string& row = rows[r - 1];
    if (std::any_of(row.begin(), row.end(), [](char c) { return c != ' '; })) {
      return static_cast<int>(r);
    }
  }
  return 0;
}

std::string blockBytes(OutputFormat format, std::string_view ansiPrefix,
                       const std::vector<std::string>& rows) {
  const int lastRow = lastNonBlankRow(rows);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(lastRow) * (console::kColumns + 2) + 32);
  if (!ansiPrefix.empty()) {
    bytes += ansiPrefix;
    bytes += kLineEnd;
  }
  for (int r = 0; r < lastRow; ++r) {
    const std::string& row = rows[static_cast<std::size_t>(r)];
    if (format == OutputFormat::ansi) {
      bytes += row;
    } else {
      bytes += std::string_view(row).substr(0, kAsciiWidth);
      bytes += kLineEnd;
    }
  }
  if (!ansiPrefix.empty()) {
    bytes += "\x1b[0m";
    bytes += kLineEnd;
  }
  bytes += ' ';
  bytes += kLineEnd;
  return bytes;
}

int blockLines(std::string_view ansiPrefix, const std::vector<std::string>& rows) {
  return lastNonBlankRow(rows) + 1 + (ansiPrefix.empty() ? 0 : 2);
}

}  // namespace output
