#include "support/screen_golden.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace testsupport {
namespace {

constexpr std::string_view kLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&*+<=>?@^~";

struct Look {
  int foreground;  // 0-31, 16 and more blinking
  int background;
  bool operator==(const Look&) const = default;
};

Look lookOf(const console::Cell& cell) {
  return {cell.foreground + (cell.blink ? 16 : 0), cell.background};
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What line i of a picture is, for the report of a difference.
std::string placeOf(std::size_t i) {
  if (i < console::kRows) return "row " + std::to_string(i + 1);
  if (i == console::kRows) return "legend";
  if (i <= 2 * console::kRows) return "colours of row " + std::to_string(i - console::kRows);
  return "cursor";
}

}  // namespace

std::string screenPicture(const console::ScreenModel& screen) {
  std::string picture;
  for (int row = 1; row <= console::kRows; ++row) {
    std::string text = screen.rowText(row);
    text.erase(text.find_last_not_of(' ') + 1);  // the colour map still shows every cell
    picture += text + "\n";
  }
  std::vector<Look> looks;
  std::string map;
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      const Look look = lookOf(screen.at(row, column));
      std::size_t index = 0;
      while (index < looks.size() && !(looks[index] == look)) ++index;
      if (index == looks.size()) looks.push_back(look);
      map += index < kLetters.size() ? kLetters[index] : '.';
    }
    map += "\n";
  }
  std::string legend = "colours:";
  for (std::size_t i = 0; i < looks.size(); ++i) {
    legend += " " + std::string(1, i < kLetters.size() ? kLetters[i] : '.') + "=" +
              std::to_string(looks[i].foreground) + "/" + std::to_string(looks[i].background);
  }
  // Where a hidden cursor stands cannot be seen.
  const console::Cursor& cursor = screen.cursor;
  const std::string place = cursor.visible ? "row " + std::to_string(cursor.row) + ", column " +
                                                 std::to_string(cursor.column)
                                           : "hidden";
  return picture + legend + "\n" + map + "cursor: " + place + "\n";
}

::testing::AssertionResult matchesGolden(const console::ScreenModel& screen,
                                         const std::string& module, const std::string& name) {
  const std::string path =
      std::string(KALIGRON_SOURCE_DIR) + "/tests/" + module + "/goldens/" + name + ".txt";
  const std::string actual = screenPicture(screen);
  const char* update = std::getenv("KALIGRON_UPDATE_GOLDENS");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << actual;
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  const std::string expected = readFile(path);
  if (expected == actual) return ::testing::AssertionSuccess();
  if (expected.empty()) return ::testing::AssertionFailure() << "no golden at " << path;
  const std::vector<std::string> want = linesOf(expected), got = linesOf(actual);
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "the screen differs from " << path << ":\n";
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "(nothing)";
    const std::string g = i < got.size() ? got[i] : "(nothing)";
    if (w != g) failure << placeOf(i) << "\n  golden: " << w << "\n  screen: " << g << "\n";
  }
  return failure << "(KALIGRON_UPDATE_GOLDENS=1 writes the golden anew)";
}

}  // namespace testsupport
