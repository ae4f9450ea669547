/*
 * Applies the command line's FIGfont options to a FigfontChoice, one option a call. The two that
 * carry a value are handled by name in takeFigfontOption; the rest are rows of a table, each with
 * the function that sets its field. Options that set the same field replace one another, so of -k
 * and then -W the full width stays.
 */
#include "cli/figfont_options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "cli/cli_options.h"

namespace cli {
namespace {

using figfont::Direction;
using figfont::Justification;
using figfont::LayoutChoice;

// strtol reports overflow only through errno, which is therefore cleared first. An empty text
// leaves `end` on the terminator and needs its own test; "12x" stops at the x and is refused.
long layoutNumber(const std::string& name, const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno != 0 || number < INT_MIN || number > INT_MAX) {
    throw UsageError(name + " " + text + ": not a layout number (-1 full width, 0 kerning, " +
                     "1-63 smushing rules, below -1 the font's own)");
  }
  return number;
}

struct Flag {
  char letter;
  const char* longName;
  std::function<void(FigfontChoice&)> apply;
};

const std::vector<Flag>& flags() {
  static const std::vector<Flag> kFlags = {
      {'W', "--full-width", [](FigfontChoice& c) { c.layout.layout = LayoutChoice::fullWidth(); }},
      {'k', "--kerning", [](FigfontChoice& c) { c.layout.layout = LayoutChoice::kerning(); }},
      {'s', "--smush", [](FigfontChoice& c) { c.layout.layout = LayoutChoice::fontDefault(); }},
      {'S', "--force-smush",
       [](FigfontChoice& c) { c.layout.layout = LayoutChoice::forceSmushing(); }},
      {'o', "--overlap", [](FigfontChoice& c) { c.layout.layout = LayoutChoice::overlap(); }},
      {'p', "--paragraph", [](FigfontChoice& c) { c.layout.paragraph = true; }},
      {'x', "--font-justify",
       [](FigfontChoice& c) { c.layout.justification = Justification::font; }},
      {'\0', "--left-to-right",
       [](FigfontChoice& c) { c.layout.direction = Direction::leftToRight; }},
      {'\0', "--right-to-left",
       [](FigfontChoice& c) { c.layout.direction = Direction::rightToLeft; }},
      {'\0', "--font-direction", [](FigfontChoice& c) { c.layout.direction = Direction::font; }},
  };
  return kFlags;
}

}  // namespace

bool figfontLetterTakesValue(char letter) {
  return letter == 'm' || letter == 'd';
}

bool isFigfontLetter(char letter) {
  if (figfontLetterTakesValue(letter)) return true;
  for (const Flag& flag : flags()) {
    // '\0' marks a flag with a long form only, so it must not match as a letter.
    if (flag.letter != '\0' && flag.letter == letter) return true;
  }
  return false;
}

bool takeFigfontOption(const std::string& name, const std::function<std::string()>& value,
                       FigfontChoice& choice) {
  // Keeps the first layout option for a later message; -d returns without calling it.
  const auto note = [&] {
    if (choice.firstOption.empty()) choice.firstOption = name;
  };
  if (name == "-m" || name == "--layout") {
    // The value is fetched only once the name has matched, so a name that is not taken here
    // consumes nothing.
    const std::string text = value();
    choice.layout.layout = LayoutChoice::fromNumber(layoutNumber(name, text));
    note();
    return true;
  }
  if (name == "-d" || name == "--font-dir") {
    const std::string folder = value();
    if (folder.empty()) throw UsageError(name + ": needs a folder");
    choice.folders.push_back(folder);
    return true;
  }
  for (const Flag& flag : flags()) {
    // The braces make a string of two characters, '-' and the letter; parentheses would read them
    // as a count and a fill.
    const bool shortForm = flag.letter != '\0' && name == std::string{'-', flag.letter};
    if (shortForm || name == flag.longName) {
      flag.apply(choice);
      note();
      return true;
    }
  }
  return false;
}

}  // namespace cli
