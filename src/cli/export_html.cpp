// html: a standalone page holding the rows in a <pre> in the chosen colours.
#include "cli/export_html.h"

#include <array>
#include <cstdio>
#include <optional>

#include "console/cp437.h"

namespace cli {
namespace {

// The sixteen colours of the VGA text screen, in the console's numbering.
constexpr std::array<std::string_view, 16> kVgaPalette = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

// The colour that the written sequence shows: for 16 and up it asks for bold and blink, and
// bold shows the bright colour, so 17-23 look as 25-31 do.
int shownForeground(int foreground) {
  foreground &= 31;
  return foreground >= 16 ? (foreground & 7) | 8 : foreground & 15;
}

void escaped(std::string& out, std::string_view utf8) {
  for (const char ch : utf8) {
    switch (ch) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      default:
        out += ch;
    }
  }
}

std::string pageHead(PageColors colors) {
  std::string head =
      "<!DOCTYPE html>\n"
      "<html>\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<title>kaligron</title>\n"
      "<style>\n"
      // Fonts that hold the box, block and shade characters, with rows that touch.
      "pre { font-family: \"DejaVu Sans Mono\", \"Cascadia Mono\", Consolas, \"Liberation Mono\", "
      "Menlo, \"Noto Sans Mono\", monospace; line-height: 1; display: inline-block; "
      "margin: 0; padding: 1ch; }\n";
  for (std::size_t i = 0; i < kVgaPalette.size(); ++i) {
    head += ".fg" + std::to_string(i) + " { color: " + std::string(kVgaPalette[i]) + "; }\n";
  }
  for (std::size_t i = 0; i < 8; ++i) {
    head +=
        ".bg" + std::to_string(i) + " { background-color: " + std::string(kVgaPalette[i]) + "; }\n";
  }
  head +=
      ".blink { animation: blink 1s step-end infinite; }\n"
      "@keyframes blink { 50% { color: transparent; } }\n"
      "</style>\n"
      "</head>\n"
      "<body>\n";
  head += "<pre class=\"fg" + std::to_string(shownForeground(colors.foreground)) + " bg" +
          std::to_string(colors.background & 7) + ((colors.foreground & 31) >= 16 ? " blink" : "") +
          "\">";
  return head;
}

class HtmlRows : public RowWriter {
 public:
  HtmlRows(OutputSink& out, PageColors colors, GradientPaint* paint) : out_(out), paint_(paint) {
    out_.write(pageHead(colors));
  }

  void row(std::string_view cp437) override {
    ++rowNumber_;
    line_.clear();
    const Extent* band = paint_ != nullptr ? paint_->bandOf(rowNumber_) : nullptr;
    if (band == nullptr) {
      escaped(line_, console::toUtf8(cp437));
    } else {
      paintedRow(cp437, *band);
    }
    line_ += '\n';
    out_.write(line_);
  }

  void note(std::string_view utf8) override {
    line_.clear();
    escaped(line_, utf8);
    line_ += '\n';
    out_.write(line_);
  }

  void finish() override { out_.write("</pre>\n</body>\n</html>\n"); }

 private:
  // Blanks join the span they follow; a span closes where the colour changes.
  void paintedRow(std::string_view cp437, const Extent& band) {
    std::optional<Rgb> open;
    for (std::size_t i = 0; i < cp437.size(); ++i) {
      if (cp437[i] != ' ') {
        const Rgb colour = rgbOf(colourAt(paint_->gradient, ColourDepth::truecolor, band,
                                          rowNumber_, static_cast<std::int64_t>(i) + 1),
                                 ColourDepth::truecolor);
        if (colour != open) {
          if (open) line_ += "</span>";
          char css[40];
          std::snprintf(css, sizeof css, "<span style=\"color:#%02x%02x%02x\">", colour.red,
                        colour.green, colour.blue);
          line_ += css;
          open = colour;
        }
      }
      escaped(line_, console::toUtf8(cp437.substr(i, 1)));
    }
    if (open) line_ += "</span>";
  }

  OutputSink& out_;
  GradientPaint* paint_;
  std::int64_t rowNumber_ = 0;
  std::string line_;
};

}  // namespace

std::unique_ptr<RowWriter> htmlRows(OutputSink& out, PageColors colors, GradientPaint* paint) {
  return std::make_unique<HtmlRows>(out, colors, paint);
}

}  // namespace cli
