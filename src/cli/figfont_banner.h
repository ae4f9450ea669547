// A banner in a FIGfont on standard output: the font found and read, the text laid out as
// FIGlet lays it out, the rows written as utf8, html, or code page 437 for ans and asc.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/banner_export.h"
#include "cli/cli_options.h"
#include "cli/export_html.h"
#include "cli/output_sink.h"
#include "figfont/font.h"

namespace cli {

struct OpenedFigfont {
  std::string path;
  figfont::Font font;
};

// The font -f names; UsageError when no file of that name is found, FontFileError (one line
// naming the file, and the line within it) when the file is no sound font.
OpenedFigfont openFigfont(const FigfontChoice& choice);

// The colours a FIGfont banner takes: the sequence around each utf8 row, the one before the
// rows of an .ANS block, the page's for html.
struct FigfontColors {
  std::string rowSgr;
  std::string fileSgr;
  PageColors page;
};

// The layout the options ask for: FIGlet's, with -c, -w (80 for ans and asc) and -t.
figfont::LayoutSettings figfontSettings(const CliOptions& options);

// The text, or standard input line by line, in the font. ans and asc refuse a font whose
// drawing holds a character that code page 437 lacks (std::runtime_error, naming both).
void drawFigfont(const OpenedFigfont& font, const CliOptions& options, const FigfontColors& colors,
                 OutputSink& out);

// -L after the sets: every FIGfont found, its name, file and height, and how -f reaches it.
void listFigfonts(const std::vector<std::string>& folders, OutputSink& out);

// --all after the sets: one text line (or each font's own name) in every FIGfont found.
class EveryFigfont {
 public:
  EveryFigfont(const CliOptions& options, RowWriter& rows);
  void draw(std::optional<std::string_view> text);

 private:
  struct Entry {
    std::string name;
    std::string path;
    std::optional<figfont::Font> font;
    std::string problem;
  };
  figfont::LayoutSettings settings_;
  bool upper_;
  RowWriter& rows_;
  std::vector<Entry> fonts_;
};

}  // namespace cli
