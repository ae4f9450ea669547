// The options of the command-line mode, which draws big letters on standard output without
// the terminal: `kaligron [OPTIONS] [TEXT ...]`.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

enum class ExportFormat { utf8, ans, asc, html };
enum class ColorWhen { automatic, always, never };

struct CliOptions {
  int set = 1;
  ExportFormat format = ExportFormat::utf8;
  bool center = false;
  int offset = 0;
  int width = 80;  // utf8 and html; ans and asc always take 80
  std::optional<int> foreground;
  std::optional<int> background;
  ColorWhen color = ColorWhen::automatic;
  bool noColor = false;        // "/NC"
  bool checkDatafile = false;  // "/CHK"
  bool list = false;
  bool all = false;
  std::optional<int> exportFont;  // the set to write as a FIGfont instead of drawing
  // Standard input, line by line: "-", or no TEXT at all (but --all draws the sets' names then).
  bool readInput = false;
  std::string text;  // the TEXT arguments joined by single blanks
};

// A bad command line, as the one line to show after "kaligron: ".
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int kMaxWidth = 1000;
inline constexpr int kFileWidth = 80;  // ans and asc: the screen's width

// Any argument that starts with '-' asks for the command-line mode.
bool commandLineMode(const std::vector<std::string>& arguments);

// Options anywhere among the TEXT words; "--" ends them. Throws UsageError.
CliOptions parseCliOptions(const std::vector<std::string>& arguments);

// The columns that the output takes: the width, or 80 for ans and asc.
int outputWidth(const CliOptions& options);

}  // namespace cli
