/*
 * Finds a FIGfont, lays text out in it and writes the figure in the chosen format. The text flows
 * through a FigureLayout, which hands finished rows to a RowSink, and the sink for the format
 * turns them into UTF-8 lines, notes among other rows, or code-page-437 blocks. drawFigfont()
 * picks the sink and feedText() the source, an argument or standard input. The listing and the
 * drawing of all fonts take a damaged font as a line of text and go on, while openFigfont() lets
 * the error out.
 */
#include "cli/figfont_banner.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <span>
#include <stdexcept>

#include "cli/figfont_lookup.h"
#include "cli/input_lines.h"
#include "cli/set_names.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "figfont/font_file.h"
#include "figfont/layout.h"
#include "figfont/row_text.h"
#include "figfont/text_input.h"
#include "output/block_layout.h"

namespace cli {
namespace {

// Four digits up to U+FFFF and six above it: 0x2588 starts at shift 12 and gives U+2588, 0x1F600
// starts at shift 20 and gives U+01F600.
std::string hex(char32_t ch) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (int shift = ch > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
    text += kDigits[(ch >> shift) & 15];
  return "U+" + text;
}

// The first character (by the code of the drawing that holds it) that code page 437 lacks.
std::optional<char32_t> outsideCodePage(const figfont::Font& font) {
  std::optional<std::int32_t> firstCode;
  char32_t found = 0;
  for (const auto& [code, glyph] : font.glyphs) {
    // Only a lower code can replace the one found, so the answer does not hang on the order in
    // which the glyphs come.
    if (firstCode && code > *firstCode) continue;
    for (const std::u32string& row : glyph.rows()) {
      const auto bad = std::find_if(row.begin(), row.end(), [&](char32_t ch) {
        // The hardblank may be any character, since FIGlet prints it as a blank; it does not count
        // against the font.
        return ch != font.hardblank && !console::unicodeToCp437(ch);
      });
      if (bad != row.end()) {
        firstCode = code;
        found = *bad;
        break;
      }
    }
  }
  if (!firstCode) return std::nullopt;
  return found;
}

class Utf8FigureRows : public figfont::RowSink {
 public:
  Utf8FigureRows(OutputSink& out, std::string sgr) : out_(out), sgr_(std::move(sgr)) {}
  void row(std::u32string_view row) override {
    line_.clear();
    if (!sgr_.empty()) line_ += sgr_;
    figfont::appendRowText(row, line_);
    if (!sgr_.empty()) line_ += "\x1b[0m";
    line_ += '\n';
    out_.write(line_);
  }

 private:
  OutputSink& out_;
  std::string sgr_;
  std::string line_;
};

// html, and --all's rows: each row a UTF-8 line among the others.
class NoteRows : public figfont::RowSink {
 public:
  explicit NoteRows(RowWriter& rows) : rows_(rows) {}
  void row(std::u32string_view row) override {
    line_.clear();
    figfont::appendRowText(row, line_);
    rows_.note(line_);
  }

 private:
  RowWriter& rows_;
  std::string line_;
};

// ans and asc: each line of the figure (the font's height of rows) a block of the file, as
// Write Text to File writes one.
class FileFigureRows : public figfont::RowSink {
 public:
  FileFigureRows(OutputSink& out, output::OutputFormat format, std::string prefix, int height)
      : out_(out), format_(format), prefix_(std::move(prefix)), height_(height) {}
  // A row is cut or filled with blanks to kFileWidth cells. Rows gather until there are height_ of
  // them and then go out as one block: at height 6, five wait and the sixth writes them all. The
  // layout has to deliver whole lines, as a rest below that height is not written.
  void row(std::u32string_view row) override {
    std::string cells(kFileWidth, ' ');
    for (std::size_t i = 0; i < row.size() && i < cells.size(); ++i) {
      // drawFigfont() has refused a font with characters outside the code page before it builds
      // this sink, so the blank is only a fallback.
      cells[i] = static_cast<char>(console::unicodeToCp437(row[i]).value_or(' '));
    }
    rows_.push_back(std::move(cells));
    if (static_cast<int>(rows_.size()) < height_) return;
    out_.write(output::blockBytes(format_, prefix_, rows_));
    rows_.clear();
  }

 private:
  OutputSink& out_;
  output::OutputFormat format_;
  std::string prefix_;
  int height_;
  std::vector<std::string> rows_;
};

// --upper, as the sets take it: a-z to A-Z, and the rest as it is (a FIGfont has its own
// letters with diacritics).
char capital(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// Standard input in pieces straight into the layout, which holds no more than a line of the
// figure: memory stays flat on a line of any length. What is drawn goes out before each read.
void feedInput(figfont::FigureLayout& layout, bool upper, OutputSink& out) {
  figfont::TextFeeder feeder(layout);
  std::array<char, 65536> buffer;
  for (;;) {
    out.flush();
    const ssize_t got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
    // A signal that interrupts the read is no end of input: the read is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw InputFailed{errno};
    if (got == 0) break;
    const auto piece = std::span(buffer.data(), static_cast<std::size_t>(got));
    // --upper: a-z alone, so a UTF-8 character cut between pieces stays whole.
    if (upper) std::ranges::transform(piece, piece.begin(), capital);
    // A piece may end within a line or a character; the one feeder runs across all reads to join
    // them.
    feeder.feed(std::string_view(piece.data(), piece.size()));
  }
  feeder.finish();
}

void feedText(const CliOptions& options, figfont::FigureLayout& layout, OutputSink& out) {
  if (options.readInput) {
    feedInput(layout, options.upper, out);
  } else {
    figfont::addText(layout, options.upper ? console::upperCased(options.text) : options.text);
  }
  // This comes after the whole text, from either source, so that the last line of the figure
  // reaches the sink.
  layout.finish();
}

// FIGlet's -t: the terminal's columns, else 80 (COLUMNS counts for nothing). FIGlet asks the
// controlling terminal; a filter opens none, so standard output, then standard error, is asked.
int terminalColumns() {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    winsize size{};
    // A terminal may report 0 columns when it does not know its size; such an answer is passed
    // over like a failed one. A wide terminal is capped at kMaxWidth.
    if (::isatty(fd) == 1 && ::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
      return std::min<int>(size.ws_col, kMaxWidth);
    }
  }
  return 80;
}

}  // namespace

OpenedFigfont openFigfont(const FigfontChoice& choice) {
  // value_or() returns a temporary, which this reference keeps alive to the end of the function.
  // An absent font becomes an empty name, which findFontFile() never finds, so it ends in the
  // UsageError.
  const std::string& name = choice.font.value_or("");
  const std::vector<std::string> searched = fontFolders(choice.folders);
  const std::optional<std::string> path = findFontFile(name, searched);
  if (!path) {
    std::string where;
    // A name with a slash is a path and was not looked for in the folders, so the message leaves
    // them out.
    if (name.find('/') == std::string::npos) {
      for (const std::string& folder : searched) where += (where.empty() ? "" : ", ") + folder;
      where = " (FIGfonts looked for in " + where + ")";
    }
    throw UsageError(choice.fontOption + " " + name +
                     ": no such set (1-54, or a name from --list) or FIGfont" + where);
  }
  return {*path, figfont::loadFontFile(*path)};
}

figfont::LayoutSettings figfontSettings(const CliOptions& options) {
  // -c, -l, -r and -x: the parser keeps the last of them in the justification.
  figfont::LayoutSettings settings = options.figfont.layout;
  settings.width = outputWidth(options);
  const bool file = options.format == ExportFormat::ans || options.format == ExportFormat::asc;
  // The terminal's width replaces the one from outputWidth(), except for ans and asc, whose rows
  // have a fixed width in the file.
  if (options.figfont.terminalWidth && !file) settings.width = terminalColumns();
  return settings;
}

void drawFigfont(const OpenedFigfont& opened, const CliOptions& options,
                 const FigfontColors& colors, OutputSink& out) {
  const figfont::Font& font = opened.font;
  const figfont::LayoutSettings settings = figfontSettings(options);
  if (options.format == ExportFormat::ans || options.format == ExportFormat::asc) {
    // The whole font is checked before the first row, so a refusal leaves no half-written file,
    // even if the text would not use the character.
    if (const std::optional<char32_t> ch = outsideCodePage(font)) {
      std::string shown;
      figfont::appendRowText(std::u32string(1, *ch), shown);
      throw std::runtime_error(opened.path + ": its drawing holds '" + shown + "' (" + hex(*ch) +
                               "), which code page 437 lacks; ans and asc are code page 437 " +
                               "(utf8 and html draw it)");
    }
    const bool ans = options.format == ExportFormat::ans;
    FileFigureRows rows(out, ans ? output::OutputFormat::ansi : output::OutputFormat::ascii,
                        ans ? colors.fileSgr : std::string(), font.height);
    figfont::FigureLayout layout(font, settings, rows);
    return feedText(options, layout, out);
  }
  if (options.format == ExportFormat::html) {
    // The head goes out here and the figure's last rows during feedText(), so page->finish() has
    // to come after both.
    const auto page = htmlRows(out, colors.page);
    NoteRows rows(*page);
    figfont::FigureLayout layout(font, settings, rows);
    feedText(options, layout, out);
    return page->finish();
  }
  // The sink is declared before the layout that writes to it, so it is destroyed after it.
  Utf8FigureRows rows(out, colors.rowSgr);
  figfont::FigureLayout layout(font, settings, rows);
  feedText(options, layout, out);
}

void listFigfonts(const std::vector<std::string>& folders, OutputSink& out) {
  const std::vector<FoundFont> fonts = everyFont(fontFolders(folders));
  if (fonts.empty()) return;
  out.write("\nFIGfonts (-f NAME; a name that is also a set's is reached as -f NAME.flf):\n");
  std::size_t nameWidth = 0;
  std::size_t pathWidth = 0;
  for (const FoundFont& font : fonts) {
    nameWidth = std::max(nameWidth, font.name.size());
    pathWidth = std::max(pathWidth, font.path.size());
  }
  for (const FoundFont& font : fonts) {
    // Names are padded to the longest plus two blanks: with a longest name of 8, one of 3 gets 8 -
    // 3 + 2 = 7.
    std::string line = font.name + std::string(nameWidth - font.name.size() + 2, ' ') + font.path +
                       std::string(pathWidth - font.path.size(), ' ');
    try {
      const int height = figfont::loadFontFile(font.path).height;
      line += "  " + std::to_string(height) + (height == 1 ? " row" : " rows");
    } catch (const figfont::FontFileError& error) {
      // The path already stands on this line, so it and the two characters after it are cut from
      // the message, which has to begin with them.
      line += "  damaged: " + std::string(error.what()).substr(font.path.size() + 2);
    }
    // A set wins over a FIGfont of the same name, so the line gives the file name with its suffix,
    // which reaches the font.
    if (const auto set = findSet(font.name)) {
      line += "  (-f " + font.name + " is set " + std::to_string(*set) + "; this font is -f " +
              font.path.substr(font.path.rfind('/') + 1) + ")";
    }
    out.write(line + "\n");
  }
}

// The settings are taken once, so a terminal resized between two texts does not change the width.
// Fonts are only listed here and read by the first draw().
EveryFigfont::EveryFigfont(const CliOptions& options, RowWriter& rows)
    : settings_(figfontSettings(options)), upper_(options.upper), rows_(rows) {
  for (FoundFont& found : everyFont(fontFolders(options.figfont.folders))) {
    fonts_.push_back({std::move(found.name), std::move(found.path), std::nullopt, {}});
  }
}

void EveryFigfont::draw(std::optional<std::string_view> text) {
  for (Entry& entry : fonts_) {
    // Each entry keeps its font or its problem, so later texts neither read the file again nor
    // retry a damaged one.
    if (!entry.font && entry.problem.empty()) {
      try {
        entry.font = figfont::loadFontFile(entry.path);
      } catch (const figfont::FontFileError& error) {
        entry.problem = error.what();
      }
    }
    rows_.note("");
    if (!entry.font) {
      rows_.note("FIGfont " + entry.name + ": not drawn: " + entry.problem);
      continue;
    }
    rows_.note("FIGfont " + entry.name + " (" + entry.path + ")");
    NoteRows rows(rows_);
    figfont::FigureLayout layout(*entry.font, settings_, rows);
    if (text && upper_) {
      figfont::addText(layout, console::upperCased(std::string(*text)));
    } else {
      // Without a text the font's name is drawn as it is spelled, even with --upper.
      figfont::addText(layout, text ? *text : std::string_view(entry.name));
    }
    layout.finish();
  }
}

}  // namespace cli
