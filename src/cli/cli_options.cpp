/*
 * Turns the words of the command line into one CliOptions, or throws a UsageError whose text names
 * the option concerned; it also decides between full screen and command line and works out how
 * wide the output is. Parser goes over the words once, from left to right, writing what it can
 * settle at once into options_ and noting how the options were typed. Conflicts between options
 * are judged only after the last word, by the check methods, so these can see the whole line
 * whatever order it was typed in. Their order matters: the width must be settled before the range
 * of --offset can be known.
 */
#include "cli/cli_options.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "cli/banner_layout.h"
#include "cli/set_names.h"
#include "console/cp437.h"

namespace cli {
namespace {

// Compares without regard to case for A-Z alone, whatever the locale; other bytes, such as those
// of UTF-8 letters, must match exactly.
bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The switch the word names, in either case.
const state::SwitchName* switchNamed(std::string_view word) {
  // The pointer returned lies in the fixed table, so it outlives the word; null means that the
  // word is no switch, and the caller goes on to try it as an option or TEXT.
  for (const state::SwitchName& known : state::kSwitchNames) {
    if (sameLetters(word, known.name)) return &known;
  }
  return nullptr;
}

// A whole number within from..to, or nothing.
std::optional<int> numberIn(std::string_view text, int from, int to) {
  // Six digits at most keep the sum at 999999 or less, so it can't overflow an int. Leading zeros
  // pass ("007" is 7), while a sign, a blank or an empty text is refused.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    value = value * 10 + (digit - '0');
  }
  if (value < from || value > to) return std::nullopt;
  return value;
}

// Why a count of columns was refused: a number out of range is told as such.
std::string columnsRefusal(std::string_view text, int from, int to) {
  // With the range 1-200, "0" gives "outside 1-200 columns" and "wide" gives "not a number of
  // columns (1-200)". Digits too long for numberIn count as out of range too, since only the
  // characters are looked at here.
  const std::string range = std::to_string(from) + "-" + std::to_string(to);
  const bool digits =
      !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  return digits ? "outside " + range + " columns" : "not a number of columns (" + range + ")";
}

const std::string& colourChoices() {
  // Built at the first call and kept for the rest of the run, so the reference returned stays
  // valid.
  static const std::string choices = "a colour 0-15 or a name: " + colourNameList();
  return choices;
}

std::string backgroundChoices() {
  std::string names;
  // Only the first eight names are listed, since --bg refuses a number above 7.
  for (std::size_t i = 0; i < 8; ++i) names += (i > 0 ? ", " : "") + std::string(kColourNames[i]);
  return "a background 0-7 or a name: " + names;
}

[[noreturn]] void refuse(const std::string& option, const std::string& value,
                         const std::string& allowed) {
  // Each refused value reads "option value: reason". As this never returns, oneOf can end in a
  // call to it without a value of its own.
  throw UsageError(option + " " + value + ": " + allowed);
}

// The value named by `text` among `choices`.
template <typename Value>
Value oneOf(const std::string& option, const std::string& text,
            std::initializer_list<std::pair<std::string_view, Value>> choices,
            const std::string& allowed) {
  // The match is exact, case included: "ANS" is not taken for "ans".
  for (const auto& [word, value] : choices) {
    if (text == word) return value;
  }
  refuse(option, text, allowed);
}

// Reads the words one by one; an option's value is the rest of its word or the next word.
class Parser {
 public:
  // Only a reference is kept, so the arguments must outlive the parser; parseCliOptions uses it up
  // within a single expression.
  explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  CliOptions run() {
    // The words of TEXT gather here and are joined only at the end, so options may stand before,
    // between or after them.
    std::vector<std::string> words;
    bool optionsEnded = false;
    // The loop has no step of its own, because value() also moves next_ on when an option takes
    // the following word.
    for (next_ = 0; next_ < arguments_.size();) {
      const std::string& word = arguments_[next_++];
      const state::SwitchName* slashOption = switchNamed(word);
      // The length test catches the empty word and a lone "-", both of which count as TEXT; it
      // also means that word[1] exists in the branches below. After "--" even a slash switch is
      // plain TEXT.
      if (optionsEnded || (!slashOption && (word.size() < 2 || word[0] != '-'))) {
        if (!optionsEnded && word == "-") inputAsked_ = true;
        words.push_back(word);
      } else if (word == "--") {
        optionsEnded = true;
      } else if (slashOption) {
        // "/EXT" changes nothing: standard output always draws the digits and punctuation.
        options_.*slashOption->flag = true;
      } else if (word[1] == '-') {
        longOption(word);
      } else {
        shortOptions(word);
      }
    }
    // takeText must come before check, which reads textGiven_ and dashAlone_.
    takeText(words);
    check();
    return options_;
  }

 private:
  void longOption(const std::string& word) {
    // Only the first '=' parts name and value: "--title=a=b" has the value "a=b". "--title=" has
    // an empty value, which is not the same as none, so the next word is left alone.
    const std::size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    std::optional<std::string> attached;
    if (equals != std::string::npos) attached = word.substr(equals + 1);
    const auto flag = [&](bool& target) {
      if (attached) throw UsageError(name + ": takes no value");
      target = true;
    };
    if (name == "--center") {
      // The name is noted without its value, so checkShow can compare it with plain option names.
      typed_.push_back(name);
      options_.flushRight = false;
      options_.figfont.layout.justification = figfont::Justification::center;
      given_.center = name;
      return flag(options_.center);
    }
    typed_.push_back(name);
    if (name == "--upper") {
      given_.upper = name;
      return flag(options_.upper);
    }
    if (name == "--list") return flag(options_.list);
    if (lookFlag(name)) {
      if (attached) throw UsageError(name + ": takes no value");
      return;
    }
    // value(name) runs only when nothing was attached; otherwise it would swallow a word that
    // belongs to TEXT or to another option.
    if (lookValued(name)) return lookValue(name, attached ? *attached : value(name));
    if (name == "--all") return flag(options_.all);
    if (name == "--font" || name == "--export" || name == "--offset" || name == "--width" ||
        name == "--fg" || name == "--bg" || name == "--color" || name == "--export-font") {
      return valued(name, attached ? *attached : value(name));
    }
    if (figfontOption(name, attached)) return;
    throw UsageError(word + ": unknown option (see --help)");
  }

  // FIGlet's options, for a FIGfont (figfont_options.h).
  bool figfontOption(const std::string& name, const std::optional<std::string>& attached) {
    const bool valued = name == "--layout" || name == "--font-dir";
    // A flag with a value attached is first tried on scratch_, which leaves options_ untouched. If
    // it is one of FIGlet's, the message says that it takes no value; if not, false lets
    // longOption call it unknown.
    if (!valued && attached) {
      std::string probe = name;
      if (!takeFigfontOption(probe, {}, scratch_)) return false;
      throw UsageError(name + ": takes no value");
    }
    // The value is handed over as a function, because calling value(name) here for a flag would
    // use up the next word.
    return takeFigfontOption(
        name, [&] { return attached ? *attached : value(name); }, options_.figfont);
  }

  // One letter of FIGlet's among short options; the rest of the word is a value's.
  bool figfontLetter(const std::string& word, std::size_t at) {
    const char letter = word[at];
    if (!isFigfontLetter(letter)) return false;
    const std::string name = std::string("-") + letter;
    if (figfontLetterTakesValue(letter)) {
      // The value is fetched before the call, either from the rest of the word or from the next
      // one, so the function passed on can be called without moving next_ again.
      const std::string text = at + 1 < word.size() ? word.substr(at + 1) : value(name);
      takeFigfontOption(
          name, [&] { return text; }, options_.figfont);
      return true;
    }
    takeFigfontOption(name, {}, options_.figfont);
    return true;
  }

  void shortOptions(const std::string& word) {
    // "-cf3" centres, then takes "3" as the value of -f and ends there; "-fc3" asks for a font
    // named "c3". A letter that takes a value must therefore be the last of its word.
    for (std::size_t i = 1; i < word.size(); ++i) {
      const char letter = word[i];
      const std::string name = std::string("-") + letter;
      typed_.push_back(name);
      // This comes before figfontLetter, so -l, -r and -t are handled in lookFlag, which sets the
      // fields for sets and for FIGfonts together.
      if (lookFlag(name)) continue;
      if (letter == 'c') {
        options_.center = true;
        options_.flushRight = false;
        options_.figfont.layout.justification = figfont::Justification::center;
        given_.center = name;
      } else if (letter == 'L') {
        options_.list = true;
      } else if (letter == 'f' || letter == 'E' || letter == 'w') {
        // "-f3" and "-f 3" alike; the rest of the word is the value.
        return valued(name, i + 1 < word.size() ? word.substr(i + 1) : value(name));
      } else if (figfontLetter(word, i)) {
        // The value has used up the rest of the word; after a flag the loop goes on to the next
        // letter.
        if (figfontLetterTakesValue(letter)) return;
      } else {
        throw UsageError(name + ": unknown option (see --help)");
      }
    }
  }

  std::string value(const std::string& name) {
    // The next word is taken as it stands, even if it begins with '-': "--offset -3" reads "-3" as
    // the offset, and numberIn refuses it later.
    if (next_ >= arguments_.size()) throw UsageError(name + ": needs a value (see --help)");
    return arguments_[next_++];
  }

  void valued(const std::string& name, const std::string& text) {
    if (name == "-f" || name == "--font") {
      // A set's number or name picks the set; anything else names a FIGfont.
      const auto set = findSet(text);
      // Digits and blanks alone can't name a FIGfont here, so "99" is reported as a set that
      // doesn't exist instead of being looked for as a font.
      const bool number =
          !text.empty() && text.find_first_not_of("0123456789 ") == std::string::npos;
      if (set) {
        // The last -f wins. A set drops a FIGfont named earlier, because runCommandLine draws in a
        // FIGfont whenever one is still named.
        options_.set = *set;
        options_.figfont.font.reset();
      } else if (number) {
        refuse(name, text, "no such set (1-54, or a name from --list)");
      } else {
        options_.figfont.font = text;
        options_.figfont.fontOption = name;
      }
      given_.font = name;
    } else if (name == "-E" || name == "--export") {
      options_.format = oneOf<ExportFormat>(name, text,
                                            {{"utf8", ExportFormat::utf8},
                                             {"ans", ExportFormat::ans},
                                             {"asc", ExportFormat::asc},
                                             {"html", ExportFormat::html}},
                                            "no such format (utf8, ans, asc or html)");
      given_.format = name + " " + text;
    } else if (name == "--offset") {
      // Held as text, since the highest offset depends on a width or format that may come later on
      // the line; check turns it into a number.
      offsetText_ = text;
      given_.shape = name;
    } else if (name == "-w" || name == "--width") {
      const auto width = numberIn(text, 1, kMaxWidth);
      if (!width) refuse(name, text, columnsRefusal(text, 1, kMaxWidth));
      options_.width = *width;
      // Noted twice because the rules differ: ans and asc refuse a width but allow --offset, while
      // the list and the exported font refuse both.
      given_.shape = given_.width = name;
    } else if (name == "--fg") {
      // 16-31 are the blinking ones, as the colour picker numbers them.
      auto number = colourNumber(text);
      if (!number) number = numberIn(text, 16, 31);
      if (!number) refuse(name, text, "not " + colourChoices());
      options_.foreground = number;
      given_.colour = name;
    } else if (name == "--bg") {
      const auto number = colourNumber(text);
      if (!number || *number > 7) refuse(name, text, "not " + backgroundChoices());
      options_.background = number;
      given_.colour = name;
    } else if (name == "--export-font") {
      options_.exportFont = findSet(text);
      if (!options_.exportFont) refuse(name, text, "no such set (1-54, or a name from --list)");
    } else if (name == "--color") {
      options_.color = oneOf<ColorWhen>(name, text,
                                        {{"auto", ColorWhen::automatic},
                                         {"always", ColorWhen::always},
                                         {"never", ColorWhen::never}},
                                        "not auto, always or never");
      given_.colorWhen = name;
    }
  }

  void takeText(const std::vector<std::string>& words) {
    // inputAsked_ is set only when a "-" joins the words, so a single word must then be that "-".
    // In "- A" the dash is part of the text, and in "-- -" it is the whole text.
    dashAlone_ = words.size() == 1 && inputAsked_;
    textGiven_ = !words.empty() && !dashAlone_;
    // --all without TEXT draws each set's own name; only "-" sends it to standard input.
    options_.readInput = dashAlone_ || (words.empty() && !options_.all);
    if (!textGiven_) return;
    // The words are joined by one blank each, however many blanks the shell saw between them;
    // blanks inside a quoted word stay.
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (i > 0) options_.text += ' ';
      options_.text += words[i];
    }
  }

  // The options of width, justification, colour, SAUCE and --show.
  bool lookFlag(const std::string& name) {
    // A FIGfont takes the last of -l, -r, -c and -x, as FIGlet does; -t its terminal's columns.
    if (name == "-l" || name == "--left") {
      // Justification is kept in two flags for sets and one value for FIGfonts. Each of these
      // options sets all of them, so the last one typed holds for both kinds of letters.
      options_.center = options_.flushRight = false;
      options_.figfont.layout.justification = figfont::Justification::left;
    } else if (name == "-r" || name == "--right") {
      options_.flushRight = true;
      options_.center = false;
      options_.figfont.layout.justification = figfont::Justification::right;
      given_.center = name;
    } else if (name == "-t" || name == "--terminal-width") {
      // Only noted here; checkLook measures the terminal once all words are read, so -t overrides
      // -w in either order.
      terminalWidthAsked_ = true;
      options_.figfont.terminalWidth = true;
      given_.shape = given_.width = name;
    } else if (name == "--blink") {
      blink_ = true;
      given_.colour = name;
    } else if (name == "--across" || name == "--diagonal") {
      // The same direction may be repeated, but two different ones are refused rather than letting
      // the last win.
      if (!given_.direction.empty() && given_.direction != name) {
        throw UsageError(given_.direction + " and " + name + ": choose one");
      }
      direction_ = name == "--across" ? GradientDirection::across : GradientDirection::diagonal;
      given_.direction = name;
    } else if (name == "--sauce") {
      options_.sauce = true;
    } else {
      return false;
    }
    return true;
  }

  static bool lookValued(const std::string& name) {
    // A name added here needs its own branch in lookValue, whose last branch takes whatever is
    // left as a SAUCE text and files any name but --title and --author under the group.
    return name == "--gradient" || name == "--palette" || name == "--color-depth" ||
           name == "--title" || name == "--author" || name == "--group" || name == "--show";
  }

  void lookValue(const std::string& name, const std::string& text) {
    if (name == "--gradient" || name == "--palette") {
      if (!given_.gradient.empty() && given_.gradient != name) {
        throw UsageError(given_.gradient + " and " + name + ": choose one");
      }
      const auto stops = name == "--gradient" ? parseStops(text) : namedPalette(text);
      if (!stops && name == "--palette")
        refuse(name, text, "no such palette (" + paletteNames() + ")");
      if (!stops) {
        refuse(name, text, "not two or more colours C1,C2,...: each #RRGGBB or " + colourChoices());
      }
      // Kept apart from options_ until checkLook, since the direction may be typed before or after
      // the colours.
      stops_ = *stops;
      given_.gradient = name;
    } else if (name == "--color-depth") {
      options_.colourDepth = oneOf<ColourDepth>(name, text,
                                                {{"16", ColourDepth::sixteen},
                                                 {"256", ColourDepth::xterm256},
                                                 {"24", ColourDepth::truecolor},
                                                 {"24bit", ColourDepth::truecolor},
                                                 {"truecolor", ColourDepth::truecolor}},
                                                "not 16, 256 or 24");
    } else if (name == "--show") {
      options_.showFile = text;
    } else {
      std::string& field = name == "--title"    ? options_.title
                           : name == "--author" ? options_.author
                                                : options_.group;
      const std::size_t most = name == "--title"    ? kSauceTitle
                               : name == "--author" ? kSauceAuthor
                                                    : kSauceGroup;
      // Converted before it is measured, so the limit counts characters and not UTF-8 bytes: "é"
      // is two bytes as typed but one in code page 437.
      console::fromUtf8Leniently(text, field);
      // 0 is a character with no CP437 form; control bytes have no place in a record.
      if (std::any_of(field.begin(), field.end(),
                      [](char ch) { return static_cast<unsigned char>(ch) < 0x20; })) {
        refuse(name, text, "holds a character outside code page 437");
      }
      if (field.size() > most) {
        refuse(name, text, "longer than " + std::to_string(most) + " characters");
      }
      // Noted even for an empty text, so --title "" without --sauce is refused as well.
      sauceText_ = name;
    }
  }

  void checkLook() {
    if (terminalWidthAsked_) options_.width = terminalWidth();
    // Bit 16 marks blinking: --fg 4 with --blink gives 20, and --blink alone gives 23, from the
    // default 7. Done after parsing, so that a later --fg can't undo it.
    if (blink_) options_.foreground = options_.foreground.value_or(7) | 16;
    if (!given_.colour.empty()) {
      // Masking with 15 drops the blink bit, so --fg 20 on --bg 4 is refused as 4 on 4. An option
      // left out counts with its default, 7 or 0, which is why --bg 7 alone is refused too.
      const int foreground = options_.foreground.value_or(7) & 15;
      const int background = options_.background.value_or(0);
      if (foreground == background) {
        throw UsageError("--fg " + std::string(kColourNames[static_cast<std::size_t>(foreground)]) +
                         " on --bg " +
                         std::string(kColourNames[static_cast<std::size_t>(background)]) +
                         ": the letters would not show");
      }
    }
    if (!given_.gradient.empty()) {
      if (options_.foreground) throw UsageError(given_.gradient + " and --fg: choose one");
      if (blink_) throw UsageError(given_.gradient + " and --blink: choose one");
      if (options_.all) throw UsageError("--all and " + given_.gradient + ": one colour only");
      if (options_.format == ExportFormat::asc) {
        throw UsageError(given_.gradient + ": -E asc holds no colours");
      }
      // Colours and direction meet here; without --across or --diagonal the gradient runs down.
      options_.gradient = Gradient{stops_, direction_};
    } else if (!given_.direction.empty()) {
      throw UsageError(given_.direction + ": needs --gradient or --palette");
    }
    if (options_.colourDepth) {
      // The other formats have a fixed depth in paintFor: sixteen colours for ans and truecolor
      // for html.
      if (options_.format != ExportFormat::utf8) {
        throw UsageError("--color-depth: only utf8 has a colour depth");
      }
      if (given_.gradient.empty()) throw UsageError("--color-depth: needs --gradient or --palette");
    }
    if (!sauceText_.empty() && !options_.sauce) throw UsageError(sauceText_ + ": needs --sauce");
    if (options_.sauce && options_.format != ExportFormat::ans) {
      throw UsageError("--sauce: only -E ans ends in a SAUCE record");
    }
    // Only -E ans gets this far with --sauce. Asked here, the question is which of the two to
    // keep, before check refuses ans for --all.
    if (options_.sauce && options_.all) throw UsageError("--sauce and --all: choose one");
  }

  void checkShow() const {
    if (!options_.showFile) return;
    if (textGiven_ || dashAlone_) throw UsageError("--show: takes no TEXT");
    // --color may stay because showFile is told whether to show colours; the other options would
    // not reach the drawing of the file.
    for (const std::string& name : typed_) {
      if (name != "--show" && name != "--color") {
        throw UsageError("--show and " + name + ": the file is shown as it is");
      }
    }
  }

  // An option that would change nothing is refused rather than dropped unseen.
  void check() {
    // Comes first, so that a stray option beside --show is told as such and not by a rule of its
    // own, such as --title needing --sauce.
    checkShow();
    // Puts the terminal's width into options_ for -t, which the range of --offset below relies on.
    checkLook();
    if (options_.list && options_.all) throw UsageError("--list and --all: choose one");
    if (options_.exportFont) checkExportFont();
    if (options_.list) checkList();
    if (options_.all) {
      if (options_.format == ExportFormat::ans || options_.format == ExportFormat::asc) {
        throw UsageError("--all: prints utf8 or html, not ans or asc");
      }
      if (!given_.font.empty())
        throw UsageError("--all and " + given_.font + ": --all draws every set");
    }
    checkFormat();
    checkFigfont();
    // Checked last: the range depends on the width and the format.
    if (offsetText_) {
      // With -w 40 the offset may be 0-39, and for ans or asc 0-79. Whether the set's widest glyph
      // still fits right of it is tested by checkRoom, once the glyphs are read.
      const int columns = outputWidth(options_);
      const auto offset = numberIn(*offsetText_, 0, columns - 1);
      if (!offset) {
        refuse("--offset", *offsetText_, columnsRefusal(*offsetText_, 0, columns - 1));
      }
      options_.offset = *offset;
    }
  }

  // What a format has no use for.
  void checkFormat() const {
    // An empty name means that the option was not typed, so callers can pass the noted names
    // without testing them.
    const auto refuseWith = [&](const std::string& option, const char* why) {
      if (!option.empty()) throw UsageError(given_.format + " and " + option + ": " + why);
    };
    const ExportFormat format = options_.format;
    if (format == ExportFormat::ans || format == ExportFormat::asc) {
      refuseWith(given_.width, "ans and asc are 80 columns wide");
    }
    if (format == ExportFormat::asc) {
      refuseWith(given_.colour, "asc holds no colours");
      refuseWith(given_.colorWhen, "asc holds no colours");
    }
    if (format == ExportFormat::html) refuseWith(given_.colorWhen, "html always holds its colours");
  }

  void checkFigfont() const {
    const FigfontChoice& figfont = options_.figfont;
    // The text is tested, not options_.offset, which check fills only after this call.
    if (figfont.font && offsetText_) {
      throw UsageError(
          "--offset and a FIGfont: a FIGfont's rows are placed as FIGlet places "
          "them (-c, -l, -r, -x)");
    }
    if (figfont.font && !given_.gradient.empty()) {
      throw UsageError(given_.gradient + " and a FIGfont: a FIGfont's rows take one colour");
    }
    if (figfont.font && options_.sauce) {
      throw UsageError("--sauce and a FIGfont: the record is for a set's drawing");
    }
    // --all draws in every FIGfont as well as every set, so FIGlet's options have something to act
    // on there.
    if (figfont.font || options_.all) return;
    if (options_.list) {
      // Folders alone are let through, since the list passes them to listFigfonts to show the
      // fonts they hold.
      if (!figfont.firstOption.empty()) {
        throw UsageError("--list and " + figfont.firstOption + ": the list draws no letters");
      }
      return;
    }
    if (!figfont.firstOption.empty() || !figfont.folders.empty()) {
      // Folders can be given while firstOption is empty; the message then names "-d" in its place.
      const std::string option = figfont.firstOption.empty() ? "-d" : figfont.firstOption;
      throw UsageError(option + ": for a FIGfont (-f NAME naming no set); set " +
                       std::to_string(options_.set) + " draws with its own spacing");
    }
  }

  void checkList() const {
    if (textGiven_) throw UsageError("--list: takes no TEXT");
    // Unlike the one in checkFormat, this always throws, so each call needs its own test first.
    const auto refuseWith = [](const std::string& option, const char* why) {
      throw UsageError("--list and " + option + ": " + why);
    };
    if (dashAlone_) refuseWith("-", "the list reads no input");
    if (!given_.font.empty()) refuseWith(given_.font, "the list shows every set");
    // given_.format is filled whenever -E sets the format, so the message has a name to show.
    if (options_.format != ExportFormat::utf8) refuseWith(given_.format, "the list is plain text");
    for (const std::string* option :
         {&given_.center, &given_.shape, &given_.colour, &given_.gradient, &given_.upper}) {
      if (!option->empty()) refuseWith(*option, "the list draws no letters");
    }
  }

  // The font is the set alone, as every text draws it.
  void checkExportFont() const {
    if (textGiven_) throw UsageError("--export-font: takes no TEXT");
    const auto refuseWith = [](const std::string& option, const char* why) {
      throw UsageError("--export-font and " + option + ": " + why);
    };
    if (dashAlone_) refuseWith("-", "the font reads no input");
    if (options_.list) refuseWith("--list", "choose one");
    if (options_.all) refuseWith("--all", "choose one");
    if (!given_.font.empty()) refuseWith(given_.font, "--export-font names its set");
    if (options_.format != ExportFormat::utf8) refuseWith(given_.format, "the font is UTF-8");
    for (const std::string* option :
         {&given_.center, &given_.shape, &given_.colour, &given_.upper}) {
      if (!option->empty()) refuseWith(*option, "the font holds the letters alone");
    }
  }

  // The options that only some modes take, as they were typed; empty when not given.
  struct Given {
    std::string font;
    std::string format;  // with its value
    // Filled by the centring and flush-right options; -l neither fills nor clears it.
    std::string center;
    std::string shape;      // --offset or -w
    std::string width;      // -w or -t
    std::string colour;     // --fg, --bg or --blink
    std::string colorWhen;  // --color
    std::string gradient;   // --gradient or --palette
    std::string direction;  // --across or --diagonal
    std::string upper;
  };

  std::vector<std::string> typed_;  // every option, as typed
  bool terminalWidthAsked_ = false;
  bool blink_ = false;
  std::vector<Rgb> stops_;
  GradientDirection direction_ = GradientDirection::down;
  std::string sauceText_;  // the last of --title, --author and --group
  const std::vector<std::string>& arguments_;
  // The index of the next unread word, shared by run and value, so a word taken as a value is not
  // read again as an option or TEXT.
  std::size_t next_ = 0;
  CliOptions options_;
  std::optional<std::string> offsetText_;
  bool inputAsked_ = false;  // a "-" before any "--"
  bool dashAlone_ = false;   // "-" is the only TEXT word
  bool textGiven_ = false;
  Given given_;
  FigfontChoice scratch_;  // to tell a flag of FIGlet's from an unknown option
};

}  // namespace

bool commandLineMode(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    // A lone "-" counts, and so does a "-" word meant as another option's value. A slash switch by
    // itself does not, so it leaves the full screen open.
    if (!argument.empty() && argument[0] == '-') return true;
  }
  return false;
}

bool fullScreenWanted(bool inputTerminal, bool outputTerminal,
                      const std::vector<std::string>& arguments) {
  // Both ends must be terminals: with input or output in a pipe or a file, the command line is
  // used even without an option.
  return inputTerminal && outputTerminal && !commandLineMode(arguments);
}

CliOptions parseCliOptions(const std::vector<std::string>& arguments) {
  return Parser(arguments).run();
}

int terminalWidth() {
  // Standard error is asked second, so the width is still found when standard output goes to a
  // pipe but messages go to the terminal.
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    winsize size{};
    // A terminal may answer with 0 columns when it doesn't know its size; that is passed over like
    // a failed call.
    if (::isatty(fd) == 1 && ::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
      return std::min<int>(size.ws_col, kMaxWidth);
    }
  }
  const char* columns = std::getenv("COLUMNS");
  if (columns != nullptr) {
    // A COLUMNS value up to 524288 is cut down to kMaxWidth; one that is larger, zero or not a
    // plain number is ignored, which leaves 80.
    if (const auto number = numberIn(columns, 1, 1 << 19)) return std::min(*number, kMaxWidth);
  }
  return 80;
}

int outputWidth(const CliOptions& options) {
  // For these two formats options.width is ignored. The range of --offset, the layout and
  // checkRoom all take their width from here, so they agree on it.
  const bool file = options.format == ExportFormat::ans || options.format == ExportFormat::asc;
  return file ? kFileWidth : options.width;
}

}  // namespace cli
