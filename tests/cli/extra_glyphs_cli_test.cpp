// The command line draws digits and punctuation from the datafile's extension, laid out by the
// one layout of big letters; without a sound extension it draws them with glyph 27 and says so
// once on standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "charset/datafile.h"
#include "charset/extension_layout.h"
#include "charset/glyph_lookup.h"
#include "console/cp437.h"
#include "fontkit/extension_writer.h"
#include "output/block_layout.h"
#include "support/cli_process.h"
#include "support/extra_glyph_sets.h"
#include "support/memory_backend.h"
#include "support/real_datafile.h"
#include "text/render.h"

namespace {

using testsupport::CliInput;
using testsupport::CliResult;
using testsupport::linesOf;
using testsupport::SetShape;

const SetShape kFiveRows = {
    .glyphHeight = 5, .maxLinesPerScreen = 4, .lineAdvance = 6, .sizeRows = 5};

// Sets 3, 19 and 46, of three, five and seven rows, draw all 29, and set 19 its a-z; the
// others none.
SetShape shapeOf(int set) {
  SetShape shape = set == 19 ? kFiveRows : set == 46 ? testsupport::kSevenRows : SetShape{};
  if (set == 3 || set == 19 || set == 46) shape.extraCharacters = state::kExtraCharacters;
  if (set == 19) shape.extraCharacters += testsupport::kLowerCase;
  return shape;
}

const std::vector<fontkit::FontSource>& sources() {
  static const auto* all = new std::vector<fontkit::FontSource>(testsupport::sourcesWith(shapeOf));
  return *all;
}

// A folder holding the test fonts' datafile and its extension, as the command line finds them.
class ExtraGlyphsCliTest : public ::testing::Test {
 protected:
  testsupport::TempFolder folder;
  std::string datafile;

  void SetUp() override { writeFiles(); }
  void writeFiles() { datafile = testsupport::writeDatafileWithExtension(folder, sources()); }

  CliResult kaligron(const std::vector<std::string>& arguments, std::string input = "") const {
    CliInput in;
    in.bytes = std::move(input);
    in.folder = folder.path().string();
    return testsupport::runCli(KALIGRON_BINARY, arguments, in);
  }

  // The bands drawn by the renderer's own code on a screen in memory, with the digits and
  // punctuation the set's source draws or with glyph 27 for them.
  struct Screen {
    testsupport::MemoryBackend backend;
    console::Console con{backend};
  };
  void draw(Screen& screen, int set, const std::vector<std::string>& bands, bool extras) const {
    const state::CharacterSet letters = testsupport::loadedSet(datafile, set);
    charset::GlyphLookup lookup(letters);
    if (extras) {
      for (const auto& [ch, glyph] : sources()[static_cast<std::size_t>(set - 1)].extraGlyphs) {
        lookup.assign(ch, glyph);
      }
    }
    std::vector<charset::LayoutLine> lines;
    for (const std::string& band : bands) lines.push_back({band});
    bool wrapped = false;
    text::drawBigLetters(screen.con, lookup, lines, wrapped);
  }
  std::vector<std::string> rows(int set, const std::vector<std::string>& bands,
                                bool extras = true) const {
    Screen screen;
    draw(screen, set, bands, extras);
    std::vector<std::string> drawn;
    for (int r = 1; r <= 25; ++r) {
      std::string row = screen.con.screen().rowBytes(r);
      row.erase(row.find_last_not_of(' ') + 1);
      drawn.push_back(console::toUtf8(row));
    }
    while (!drawn.empty() && drawn.back().empty()) drawn.pop_back();
    return drawn;
  }
  std::string block(int set, const std::vector<std::string>& bands) const {
    Screen screen;
    draw(screen, set, bands, true);
    return output::blockBytes(output::OutputFormat::ascii, "", output::readScreenRows(screen.con));
  }
};

// Each line as the shared layout places it, the digits and marks at their real advances, so
// the wrap tests see their true widths.
TEST_F(ExtraGlyphsCliTest, DrawsDigitsAndPunctuationAsTheScreenWould) {
  struct Case {
    const char* name;
    int set;
    std::string text;
    std::vector<std::string> bands;
  };
  const std::vector<Case> cases = {
      {"three rows", 3, "A1, B2! (C3)?", {"A1, B2! (C3)?"}},
      {"five rows, its own lower case among them", 19, "2027: 50% off!", {"2027: 50% off!"}},
      {"lower case in a set without it: its capitals", 3, "Ab c!", {"AB C!"}},
      {"letters with diacritics: their base letters", 19, "\u00c4\u00e9 \u00df!", {"Ae ss!"}},
      {"seven rows, every mark",
       46,
       "\"Q\"@#1+2=3;\n4/5-6*7'8'&9.0,",
       {"\"Q\"@#1+2=3;", "4/5-6*7'8'&9.0,"}},
      // Nineteen digits fill a band where fifteen glyphs 27 would.
      {"a band full of digits", 3, "1234567890123456789 AB", {"1234567890123456789", "AB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult result = kaligron({"-f", std::to_string(c.set), c.text});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(linesOf(result.out), rows(c.set, c.bands));
  }
  EXPECT_EQ(kaligron({"-f", "3", "-E", "asc", "A1, B2! (C3)?"}).out, block(3, {"A1, B2! (C3)?"}));
  EXPECT_EQ(linesOf(kaligron({"-f", "19", "--upper", "off!"}).out), rows(19, {"OFF!"}));
  // --all draws them in every set, each as -f draws it.
  const std::vector<std::string> all = linesOf(kaligron({"--all", "A1!"}).out);
  const auto heading = std::find_if(all.begin(), all.end(), [](const std::string& line) {
    return line.starts_with("3 Mini Block:");
  });
  ASSERT_NE(heading, all.end());
  EXPECT_EQ(*heading, "3 Mini Block: 10 columns wide, unbroken from -w 13");
  const std::vector<std::string> alone = rows(3, {"A1!"});
  EXPECT_EQ(std::vector<std::string>(heading + 1, heading + 1 + static_cast<long>(alone.size())),
            alone);
}

// Whatever is wrong with the extension, the letters are drawn, the digits and marks with
// glyph 27, and standard error says so once, however many lines need them.
TEST_F(ExtraGlyphsCliTest, WithoutASoundExtensionSaysSoOnceAndDrawsGlyph27) {
  const auto partsWith = [](const std::function<void(std::string&)>& edit) {
    std::vector<std::string> parts = testsupport::extraParts(sources());
    edit(parts[2]);
    return fontkit::layOutExtension(parts);
  };
  struct Case {
    const char* name;
    std::function<void()> damage;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"no extension", [&] { std::filesystem::remove(folder.path() / "$SETDATA.EXT"); },
       "$SETDATA.EXT: No such file or directory"},
      {"cut short",
       [&] {
         const std::string whole = fontkit::buildExtension(testsupport::pointersTo(sources()));
         folder.write("$SETDATA.EXT", whole.substr(0, charset::kIndexSize + 100));
       },
       "$SETDATA.EXT is damaged: set 3: the file ends early"},
      {"a value out of range",
       [&] {
         folder.write("$SETDATA.EXT", partsWith([](std::string& part) {
                        part.replace(part.find(",29\r\n"), 5, ",99\r\n");
                      }));
       },
       "$SETDATA.EXT is damaged: set 3: field count holds 99, outside 0-29"},
      {"letters redrawn since",
       [&] {
         std::vector<fontkit::FontSource> redrawn = sources();
         redrawn[2].set.glyphs(1).rows(2) = "a032";
         folder.write("$SETDATA", fontkit::buildDatafile(redrawn));
       },
       "$SETDATA.EXT is damaged: set 3: drawn beside other letters than the datafile's: out of "
       "step with it"},
      // Last, for nothing can write over it. Opened as a file would be, it waits for a writer for
      // ever.
      {"a FIFO in its place",
       [&] {
         std::filesystem::remove(folder.path() / "$SETDATA.EXT");
         ASSERT_EQ(::mkfifo((folder.path() / "$SETDATA.EXT").c_str(), 0644), 0);
       },
       "$SETDATA.EXT: not a regular file"},
  };
  const std::string notice = "kaligron: digits and punctuation are unavailable: ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFiles();
    c.damage();
    const CliResult one = kaligron({"-f", "3", "A1, B2!"});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.err, notice + c.reason + "\n");
    EXPECT_EQ(linesOf(one.out), rows(3, {"A1, B2!"}, false));

    const CliResult streamed = kaligron({"-f", "3"}, "A1\nB2!\nC?\n");
    EXPECT_EQ(streamed.status, 0);
    EXPECT_EQ(streamed.err, notice + c.reason + "\n");
    EXPECT_EQ(linesOf(streamed.out), rows(3, {"A1", "B2!", "C?"}, false));

    // Nothing is said while no text needs them.
    EXPECT_EQ(kaligron({"-f", "3", "ABC"}).err, "");
  }
}

}  // namespace
