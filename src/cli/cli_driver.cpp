#include "cli/cli_driver.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>

#include "charset/datafile.h"
#include "charset/datafile_check.h"
#include "charset/datafile_search.h"
#include "charset/extra_glyph_store.h"
#include "cli/cli_options.h"
#include "cli/drawn_rows.h"
#include "cli/export_block.h"
#include "cli/export_html.h"
#include "cli/export_utf8.h"
#include "cli/figfont_banner.h"
#include "cli/figfont_export.h"
#include "cli/input_lines.h"
#include "cli/message.h"
#include "cli/set_catalog.h"
#include "cli/set_names.h"
#include "cli/show_file.h"
#include "cli/text_folding.h"
#include "console/cp437.h"
#include "output/ansi_prefix.h"
#include "output/sauce.h"

namespace cli {
namespace {

std::string datafileNotFound(const std::vector<std::string>& candidates) {
  std::string message = "the datafile '$SETDATA' was not found (looked for";
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    message += (i == 0 ? " " : ", ") + candidates[i];
  }
  return message + ")";
}

// The sets of the run: the datafile open for the run and its extension; only the records asked for
// are read, and only the parts of the extension that belong to them.
class SetReader {
 public:
  SetReader() : extensions_(located(file_)) { charset::openDatafile(file_); }

  // Set `set`'s glyphs, held until the next load; its digits and punctuation join them once
  // they are read (readExtras, prepare).
  const charset::GlyphLookup& lookup(int set) {
    glyphs_.emplace(charset::capitalsForLowerCase(load(set)));
    extrasRead_ = false;
    return *glyphs_;
  }

  // The set's digits and punctuation, read now whether or not a text needs them; nothing is
  // said yet of their absence.
  void readExtras() {
    if (extrasRead_) return;
    extrasRead_ = true;
    extension_ = extensions_.load(file_.currentSet, file_.characterSet, extraGlyphs_);
    if (extension_.state == charset::ExtensionState::loaded) {
      charset::assignExtraGlyphs(*glyphs_, extraGlyphs_);
    }
  }

  // Before the text is drawn: reads the set's part of the extension when the text holds a
  // digit, a punctuation mark or a lower-case letter, and says once in the run when the digits
  // and punctuation are not there (the lower case is then drawn as capitals, as always).
  void prepare(std::string_view text) {
    if (text.find_first_of(kExtensionCharacters) == std::string_view::npos) return;
    readExtras();
    if (text.find_first_of(state::kExtraCharacters) != std::string_view::npos) sayWhenMissing();
  }

  // The characters of the text, UTF-8 and folded, that the set in memory has no glyph for.
  void noteUndrawn(std::string_view utf8) {
    undrawn_.note(file_.currentSet, utf8, *glyphs_,
                  extension_.state != charset::ExtensionState::loaded);
  }

  void sayUndrawn() const {
    for (const std::string& line : undrawn_.messages()) complain(line);
  }

  void sayWhenMissing() {
    if (extension_.state != charset::ExtensionState::loaded && !said_) {
      complain("digits and punctuation are unavailable: " + extension_.problem);
      said_ = true;
    }
  }

  const state::CharacterSet& load(int set) {
    file_.currentSet = set;
    try {
      charset::loadCharacterSet(file_);
    } catch (const charset::DatafileError& error) {
      throw std::runtime_error(corrupt(error.what()));
    }
    return file_.characterSet;
  }

  // "/CHK": every record, as the full-screen program tests them.
  void check() const {
    std::optional<int> failed;
    try {
      failed = charset::checkRecords(file_.path);
    } catch (const charset::DatafileError& error) {
      throw std::runtime_error(corrupt(error.what()));
    }
    if (failed) throw std::runtime_error(corrupt("set " + std::to_string(*failed)));
  }

 private:
  static std::string located(charset::Datafile& file) {
    const std::vector<std::string> candidates = charset::datafileCandidates();
    file.path = charset::firstExisting(candidates);
    if (file.path.empty()) throw std::runtime_error(datafileNotFound(candidates));
    return file.path;
  }

  std::string corrupt(const std::string& detail) const {
    return "the datafile " + file_.path + " is corrupt: " + detail;
  }

  charset::Datafile file_;
  charset::ExtraGlyphStore extensions_;
  std::optional<charset::GlyphLookup> glyphs_;
  state::ExtraGlyphs extraGlyphs_;
  charset::ExtensionLoad extension_;
  bool extrasRead_ = false;
  bool said_ = false;
  UndrawnCharacters undrawn_;

  static constexpr std::string_view kExtensionCharacters =
      "0123456789.,!?'\"-+=:;/()&#@*%abcdefghijklmnopqrstuvwxyz";
  static_assert(kExtensionCharacters.substr(0, state::kExtraGlyphCount) == state::kExtraCharacters);
};

bool noColorAsked(const CliOptions& options) {
  return options.noColor || options.color == ColorWhen::never || state::noColorAsked();
}

// An .ANS file carries its colours wherever it goes; utf8 colours only a terminal, unless told.
bool coloursWanted(const CliOptions& options, bool forFile) {
  if (noColorAsked(options)) return false;
  return forFile || options.color == ColorWhen::always || ::isatty(STDOUT_FILENO) == 1;
}

std::string sgrFor(const CliOptions& options, bool forFile) {
  if (!options.foreground && !options.background) return {};
  if (!coloursWanted(options, forFile)) return {};
  return output::ansiPrefixFor(options.foreground.value_or(7), options.background.value_or(0));
}

BannerShape shapeOf(const CliOptions& options) {
  BannerShape shape;
  shape.width = outputWidth(options);
  shape.offset = options.offset;
  shape.center = options.center;
  shape.right = options.flushRight;
  return shape;
}

// Every glyph that may come must fit right of the offset, whatever the text, so that no line
// runs past the width; a sound extension's glyphs always fit a line of the screen, so they
// are read first only when fewer columns are left.
void readGlyphsForRoom(const BannerShape& shape, SetReader& datafile) {
  if (roomRightOfOffset(shape) < kFileWidth) datafile.readExtras();
}

void checkRoom(const charset::GlyphLookup& glyphs, const CliOptions& options) {
  const std::int64_t needed = widestGlyphRoom(glyphs);
  const int width = outputWidth(options);
  if (width - options.offset >= needed) return;
  const std::string set = "set " + std::to_string(options.set);
  const std::string whose = ", whose widest glyph needs " + std::to_string(needed) + " columns";
  if (needed <= width) {
    throw UsageError("--offset " + std::to_string(options.offset) + ": too far right for " + set +
                     whose + " (0-" + std::to_string(width - needed) + ")");
  }
  const bool widthGiven =
      options.format == ExportFormat::utf8 || options.format == ExportFormat::html;
  if (widthGiven && needed <= kMaxWidth) {
    throw UsageError("-w " + std::to_string(width) + ": too narrow for " + set + whose + " (" +
                     std::to_string(needed) + "-" + std::to_string(kMaxWidth) + ")");
  }
  throw std::runtime_error(set + whose + ", more than the " + std::to_string(width) + " of a line");
}

// The gradient as the output shows it; a page always has its colours, as with --fg.
std::optional<GradientPaint> paintFor(const CliOptions& options, bool forFile) {
  if (!options.gradient) return std::nullopt;
  const bool html = options.format == ExportFormat::html;
  if (!html && !coloursWanted(options, forFile)) return std::nullopt;
  GradientPaint paint;
  paint.gradient = *options.gradient;
  paint.background = options.background.value_or(0);
  if (forFile) {
    paint.depth = ColourDepth::sixteen;
  } else if (html) {
    paint.depth = ColourDepth::truecolor;
  } else {
    paint.depth = options.colourDepth.value_or(
        depthFromEnvironment(std::getenv("COLORTERM"), std::getenv("TERM")));
  }
  return paint;
}

std::unique_ptr<RowWriter> rowsFor(const CliOptions& options, OutputSink& out,
                                   GradientPaint* paint = nullptr) {
  if (options.format == ExportFormat::html) {
    return htmlRows(out, {options.foreground.value_or(7), options.background.value_or(0)}, paint);
  }
  // On a background other than black the rows stand as one rectangle, as in an .ANS block.
  const std::string sgr = sgrFor(options, false);
  return utf8Rows(out, sgr, !sgr.empty() && options.background.value_or(0) != 0, paint);
}

void feed(const CliOptions& options, SetReader& datafile, BannerExport& banner, OutputSink& out) {
  if (options.readInput) {
    std::string folded, cp437;
    readLinePieces(
        STDIN_FILENO,
        [&](std::string_view piece, bool endsLine) {
          foldText(piece, options.upper, folded);
          console::fromUtf8Leniently(folded, cp437);
          datafile.prepare(cp437);
          datafile.noteUndrawn(folded);
          banner.addPiece(cp437);
          if (endsLine) banner.endLine();
        },
        [&] { out.flush(); });
  } else {
    const std::string folded = foldedText(options.text, options.upper);
    forEachTextLine(folded, [&](std::string_view line) {
      datafile.prepare(line);
      banner.addLine(line);
    });
    datafile.noteUndrawn(folded);
  }
  banner.finish();
}

// Today as CCYYMMDD, in local time as the file's own date would be.
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  std::snprintf(date, sizeof date, "%04d%02d%02d", (local.tm_year + 1900) % 10000,
                (local.tm_mon + 1) % 100, local.tm_mday % 100);
  return date;
}

// The end-of-file byte and the record that describes what came before it.
void writeSauce(const CliOptions& options, const BlockTally& tally, OutputSink& out) {
  namespace sauce = output::sauce;
  sauce::Record record;
  record.title = options.title;
  record.author = options.author;
  record.group = options.group;
  record.date = today();
  record.fileSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(tally.bytes, UINT32_MAX));
  record.dataType = sauce::kCharacterData;
  record.fileType = sauce::kAnsiFile;
  record.tInfo1 = kFileWidth;
  record.tInfo2 = static_cast<std::uint16_t>(std::min<std::uint64_t>(tally.lines, UINT16_MAX));
  record.tInfoS = "IBM VGA";
  out.put(sauce::kEndOfFile);
  out.write(sauce::serializeRecord(record));
}

void drawText(const CliOptions& options, SetReader& datafile, OutputSink& out) {
  // The exports see the digits and punctuation that prepare adds to it later.
  const charset::GlyphLookup& glyphs = datafile.lookup(options.set);
  const BannerShape shape = shapeOf(options);
  readGlyphsForRoom(shape, datafile);
  checkRoom(glyphs, options);
  if (options.format == ExportFormat::ans || options.format == ExportFormat::asc) {
    const bool ans = options.format == ExportFormat::ans;
    BlockTally tally;
    const std::optional<GradientPaint> paint = paintFor(options, true);
    const auto blocks = fileBlocks(
        glyphs, shape, ans ? output::OutputFormat::ansi : output::OutputFormat::ascii,
        ans ? sgrFor(options, true) : std::string(), out, &tally, ans && paint ? &*paint : nullptr);
    feed(options, datafile, *blocks, out);
    if (options.sauce) writeSauce(options, tally, out);
    return;
  }
  std::optional<GradientPaint> paint = paintFor(options, false);
  GradientPaint* painting = paint ? &*paint : nullptr;
  const auto rows = rowsFor(options, out, painting);
  const auto drawn = drawnRows(glyphs, shape, *rows, painting);
  feed(options, datafile, *drawn, out);
  rows->finish();
}

// A banner in a FIGfont: the datafile is not opened.
void drawInFigfont(const CliOptions& options, OutputSink& out) {
  const OpenedFigfont font = openFigfont(options.figfont);
  FigfontColors colors;
  colors.rowSgr = sgrFor(options, false);
  colors.fileSgr = sgrFor(options, true);
  colors.page = {options.foreground.value_or(7), options.background.value_or(0)};
  drawFigfont(font, options, colors, out);
}

// The set as a FIGfont, its digits and punctuation too, drawn as every text draws them.
void exportFont(int set, SetReader& datafile, OutputSink& out) {
  const charset::GlyphLookup& glyphs = datafile.lookup(set);
  datafile.readExtras();
  datafile.sayWhenMissing();
  const ExportedFigfont font = exportFigfont(glyphs, {set, setName(set), KALIGRON_VERSION});
  for (const std::string& difference : font.differences) {
    complain("set " + std::to_string(set) + ": " + difference);
  }
  out.write(font.text);
}

constexpr std::size_t kAllLineMost = 4096;

// The text, or each line of standard input as it comes, in every set, then in every FIGfont.
void drawEverySet(const CliOptions& options, SetReader& datafile, OutputSink& out) {
  const auto rows = rowsFor(options, out);
  EveryFigfont figfonts(options, *rows);
  const BannerShape shape = shapeOf(options);
  bool continued = false;
  // Without a text each set draws its own name.
  const auto inEverySet = [&](std::optional<std::string_view> given) {
    const std::optional<std::string> text =
        given ? std::optional<std::string>(foldedText(*given, options.upper)) : std::nullopt;
    drawInEverySet(
        [&](int set) {
          const charset::GlyphLookup& glyphs = datafile.lookup(set);
          // The -w each set suggests must leave room for them, which below 80 columns count.
          datafile.readExtras();
          // The text is UTF-8 here; its digits, marks and letters are ASCII all the same.
          datafile.prepare(text ? *text : setName(set));
          if (text) datafile.noteUndrawn(*text);
          return glyphs;
        },
        text ? std::optional<std::string_view>(*text) : std::nullopt, shape, *rows, continued);
    // A FIGfont has its own letters with diacritics: the text as given, but for --upper.
    figfonts.draw(given);
    continued = true;
  };
  if (options.readInput) {
    // Every set draws a line whole, so a line is held; one that runs on past kAllLineMost
    // bytes goes on as the next line there, and memory stays flat.
    std::string line;
    readLinePieces(
        STDIN_FILENO,
        [&](std::string_view piece, bool endsLine) {
          line.append(piece);
          while (line.size() > kAllLineMost) {
            std::size_t cut = kAllLineMost;
            while (cut > 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
            inEverySet(std::string_view(line).substr(0, cut));
            line.erase(0, cut);
          }
          // An empty line would be 54 empty drawings.
          if (endsLine && !line.empty()) inEverySet(line);
          if (endsLine) line.clear();
        },
        [&] { out.flush(); });
  } else {
    inEverySet(options.text.empty() ? std::nullopt : std::optional<std::string_view>(options.text));
  }
  rows->finish();
}

}  // namespace

int runCommandLine(const std::vector<std::string>& arguments) {
  CliOptions options;
  try {
    options = parseCliOptions(arguments);
  } catch (const UsageError& error) {
    complain(error.what());
    return 2;
  }
  // A reader that goes away shows as EPIPE on the next write, not as a signal.
  std::signal(SIGPIPE, SIG_IGN);
  OutputSink out(STDOUT_FILENO);
  try {
    if (options.showFile) {
      // The file's colours are what it holds: shown unless colour is turned off.
      const bool colours = !noColorAsked(options);
      showFile(*options.showFile, colours, out);
      out.flush();
      return 0;
    }
    if (options.figfont.font && !options.checkDatafile) {
      drawInFigfont(options, out);
      out.flush();
      return 0;
    }
    SetReader datafile;
    if (options.checkDatafile) datafile.check();
    if (options.exportFont) {
      exportFont(*options.exportFont, datafile, out);
    } else if (options.figfont.font) {
      drawInFigfont(options, out);
    } else if (options.list) {
      listSets([&](int set) -> const state::CharacterSet& { return datafile.load(set); }, out);
      listFigfonts(options.figfont.folders, out);
    } else if (options.all) {
      drawEverySet(options, datafile, out);
    } else {
      drawText(options, datafile, out);
    }
    out.flush();
    datafile.sayUndrawn();
  } catch (const UsageError& error) {
    complain(error.what());
    return 2;
  } catch (const OutputFailed& failure) {
    if (failure.error != EPIPE)
      complain(std::string("standard output: ") + std::strerror(failure.error));
    return 1;
  } catch (const InputFailed& failure) {
    try {
      out.flush();  // what the lines before it made
    } catch (const OutputFailed&) {
    }
    complain(std::string("standard input: ") + std::strerror(failure.error));
    return 1;
  } catch (const std::exception& error) {
    complain(error.what());
    return 1;
  }
  return 0;
}

}  // namespace cli
