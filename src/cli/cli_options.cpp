#include "cli/cli_options.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "cli/set_names.h"

namespace cli {
namespace {

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A whole number within from..to, or nothing.
std::optional<int> numberIn(std::string_view text, int from, int to) {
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
  const std::string range = std::to_string(from) + "-" + std::to_string(to);
  const bool digits =
      !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  return digits ? "outside " + range + " columns" : "not a number of columns (" + range + ")";
}

bool foregroundNumber(int value) {
  return value >= 1 && value <= 31 && value % 8 != 0;
}

[[noreturn]] void refuse(const std::string& option, const std::string& value,
                         const std::string& allowed) {
  throw UsageError(option + " " + value + ": " + allowed);
}

// The value named by `text` among `choices`.
template <typename Value>
Value oneOf(const std::string& option, const std::string& text,
            std::initializer_list<std::pair<std::string_view, Value>> choices,
            const std::string& allowed) {
  for (const auto& [word, value] : choices) {
    if (text == word) return value;
  }
  refuse(option, text, allowed);
}

// Reads the words one by one; an option's value is the rest of its word or the next word.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  CliOptions run() {
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (next_ = 0; next_ < arguments_.size();) {
      const std::string& word = arguments_[next_++];
      const bool slashOption =
          sameLetters(word, "/NC") || sameLetters(word, "/CHK") || sameLetters(word, "/EXT");
      if (optionsEnded || (!slashOption && (word.size() < 2 || word[0] != '-'))) {
        if (!optionsEnded && word == "-") inputAsked_ = true;
        words.push_back(word);
      } else if (word == "--") {
        optionsEnded = true;
      } else if (sameLetters(word, "/EXT")) {
        // Standard output always draws the digits and punctuation: taken, and nothing to do.
      } else if (slashOption) {
        (sameLetters(word, "/NC") ? options_.noColor : options_.checkDatafile) = true;
      } else if (word[1] == '-') {
        longOption(word);
      } else {
        shortOptions(word);
      }
    }
    takeText(words);
    check();
    return options_;
  }

 private:
  void longOption(const std::string& word) {
    const std::size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    std::optional<std::string> attached;
    if (equals != std::string::npos) attached = word.substr(equals + 1);
    const auto flag = [&](bool& target) {
      if (attached) throw UsageError(name + ": takes no value");
      target = true;
    };
    if (name == "--center") {
      given_.center = name;
      return flag(options_.center);
    }
    if (name == "--list") return flag(options_.list);
    if (name == "--all") return flag(options_.all);
    if (name == "--font" || name == "--export" || name == "--offset" || name == "--width" ||
        name == "--fg" || name == "--bg" || name == "--color" || name == "--export-font") {
      return valued(name, attached ? *attached : value(name));
    }
    throw UsageError(word + ": unknown option (see --help)");
  }

  void shortOptions(const std::string& word) {
    for (std::size_t i = 1; i < word.size(); ++i) {
      const char letter = word[i];
      const std::string name = std::string("-") + letter;
      if (letter == 'c') {
        options_.center = true;
        given_.center = name;
      } else if (letter == 'L') {
        options_.list = true;
      } else if (letter == 'f' || letter == 'E' || letter == 'w') {
        // "-f3" and "-f 3" alike; the rest of the word is the value.
        return valued(name, i + 1 < word.size() ? word.substr(i + 1) : value(name));
      } else {
        throw UsageError(name + ": unknown option (see --help)");
      }
    }
  }

  std::string value(const std::string& name) {
    if (next_ >= arguments_.size()) throw UsageError(name + ": needs a value (see --help)");
    return arguments_[next_++];
  }

  void valued(const std::string& name, const std::string& text) {
    if (name == "-f" || name == "--font") {
      const auto set = findSet(text);
      if (!set) refuse(name, text, "no such set (1-54, or a name from --list)");
      options_.set = *set;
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
      offsetText_ = text;
      given_.shape = name;
    } else if (name == "-w" || name == "--width") {
      const auto width = numberIn(text, 1, kMaxWidth);
      if (!width) refuse(name, text, columnsRefusal(text, 1, kMaxWidth));
      options_.width = *width;
      given_.shape = given_.width = name;
    } else if (name == "--fg") {
      const auto number = numberIn(text, 1, 31);
      if (!number || !foregroundNumber(*number)) {
        refuse(name, text, "no such colour (1-7, 9-15, 17-23 or 25-31)");
      }
      options_.foreground = number;
      given_.colour = name;
    } else if (name == "--bg") {
      const auto number = numberIn(text, 0, 7);
      if (!number) refuse(name, text, "no such colour (0-7)");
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
    dashAlone_ = words.size() == 1 && inputAsked_;
    textGiven_ = !words.empty() && !dashAlone_;
    // --all without TEXT draws each set's own name; only "-" sends it to standard input.
    options_.readInput = dashAlone_ || (words.empty() && !options_.all);
    if (!textGiven_) return;
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (i > 0) options_.text += ' ';
      options_.text += words[i];
    }
  }

  // An option that would change nothing is refused rather than dropped unseen.
  void check() {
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
    // Checked last: the range depends on the width and the format.
    if (offsetText_) {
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

  void checkList() const {
    if (textGiven_) throw UsageError("--list: takes no TEXT");
    const auto refuseWith = [](const std::string& option, const char* why) {
      throw UsageError("--list and " + option + ": " + why);
    };
    if (dashAlone_) refuseWith("-", "the list reads no input");
    if (!given_.font.empty()) refuseWith(given_.font, "the list shows every set");
    if (options_.format != ExportFormat::utf8) refuseWith(given_.format, "the list is plain text");
    for (const std::string* option : {&given_.center, &given_.shape, &given_.colour}) {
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
    for (const std::string* option : {&given_.center, &given_.shape, &given_.colour}) {
      if (!option->empty()) refuseWith(*option, "the font holds the letters alone");
    }
  }

  // The options that only some modes take, as they were typed; empty when not given.
  struct Given {
    std::string font;
    std::string format;  // with its value
    std::string center;
    std::string shape;   // --offset or -w
    std::string width;   // -w
    std::string colour;  // --fg or --bg
    std::string colorWhen;
  };

  const std::vector<std::string>& arguments_;
  std::size_t next_ = 0;
  CliOptions options_;
  std::optional<std::string> offsetText_;
  bool inputAsked_ = false;  // a "-" before any "--"
  bool dashAlone_ = false;   // "-" is the only TEXT word
  bool textGiven_ = false;
  Given given_;
};

}  // namespace

bool commandLineMode(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (!argument.empty() && argument[0] == '-') return true;
  }
  return false;
}

CliOptions parseCliOptions(const std::vector<std::string>& arguments) {
  return Parser(arguments).run();
}

int outputWidth(const CliOptions& options) {
  const bool file = options.format == ExportFormat::ans || options.format == ExportFormat::asc;
  return file ? kFileWidth : options.width;
}

}  // namespace cli
