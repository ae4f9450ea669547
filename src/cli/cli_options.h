// The options of the command-line mode, which draws big letters on standard output without
// the terminal: `kaligron [OPTIONS] [TEXT ...]`.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/figfont_options.h"
#include "cli/gradient.h"
#include "state/switches.h"

namespace cli {

enum class ExportFormat { utf8, ans, asc, html };
enum class ColorWhen { automatic, always, never };

// The switches too, taken as the full-screen program takes them.
struct CliOptions : state::Switches {
  int set = 1;
  ExportFormat format = ExportFormat::utf8;
  bool center = false;
  bool upper = false;       // capitals only; by default the text keeps its case
  bool flushRight = false;  // -r; -l (the default) clears it and -c
  int offset = 0;
  int width = 80;                 // utf8 and html; ans and asc always take 80
  std::optional<int> foreground;  // 0-15, 16-31 blinking
  std::optional<int> background;  // 0-7
  std::optional<Gradient> gradient;
  std::optional<ColourDepth> colourDepth;  // utf8; by default from the environment
  // -E ans --sauce: the record after the drawing, its texts in code page 437.
  bool sauce = false;
  std::string title;
  std::string author;
  std::string group;
  std::optional<std::string> showFile;  // --show FILE
  ColorWhen color = ColorWhen::automatic;
  bool list = false;
  bool all = false;
  std::optional<int> exportFont;  // the set to write as a FIGfont instead of drawing
  // Standard input, line by line: "-", or no TEXT at all (but --all draws the sets' names then).
  bool readInput = false;
  std::string text;  // the TEXT arguments joined by single blanks
  // -f naming no set names a FIGfont; FIGlet's options for it.
  FigfontChoice figfont;
};

// A bad command line, as the one line to show after "kaligron: ".
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int kMaxWidth = 1000;
inline constexpr std::size_t kSauceTitle = 35;
inline constexpr std::size_t kSauceAuthor = 20;
inline constexpr std::size_t kSauceGroup = 20;
inline constexpr int kFileWidth = 80;  // ans and asc: the screen's width

// Any argument that starts with '-' asks for the command-line mode.
bool commandLineMode(const std::vector<std::string>& arguments);

// The full-screen program starts only with a terminal on standard input and output, and no
// argument that asks for the command-line mode; plain words and the slash options alone still
// start it there.
bool fullScreenWanted(bool inputTerminal, bool outputTerminal,
                      const std::vector<std::string>& arguments);

// -t: the columns of the terminal on standard output, else standard error, else COLUMNS,
// else 80; at most kMaxWidth.
int terminalWidth();

// Options anywhere among the TEXT words; "--" ends them. Throws UsageError.
CliOptions parseCliOptions(const std::vector<std::string>& arguments);

// The columns that the output takes: the width, or 80 for ans and asc.
int outputWidth(const CliOptions& options);

}  // namespace cli
