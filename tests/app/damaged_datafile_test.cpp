// The real datafile, damaged in many ways. For every damage "/CHK" must give a verdict, and
// outside it every set must either load and draw its sample, or fail with a DatafileError
// naming the set and the field: never a crash, and never a set that loads but cannot be drawn.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/integrity_screen.h"
#include "app/selection_screen.h"
#include "charset/datafile.h"
#include "charset/set_offsets.h"
#include "console/console_failure.h"
#include "fontkit/datafile_writer.h"
#include "support/cli_process.h"
#include "support/console_fixture.h"
#include "support/open_descriptors.h"
#include "support/real_datafile.h"
#include "support/temp_folder.h"
#include "text/render.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t separatorAt(int set) {
  return static_cast<std::size_t>(charset::setPosition(set) - charset::kSeparatorDistance - 1);
}
std::size_t recordAt(int set) {
  return static_cast<std::size_t>(charset::setPosition(set) - 1);
}

// What "/CHK" must say; either: bytes that may happen to form other valid glyph rows.
enum class Verdict { corrupt, passes, either };

// What one damaged file did, over all 54 sets.
struct Outcome {
  bool corrupt = false;
  int clean = 0;
  std::vector<int> datafileErrorSets;
  std::string firstDatafileError;
  std::vector<int> consoleFailureSets;
  std::string firstConsoleFailure;
};

std::string setList(const std::vector<int>& sets) {
  std::string text;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    if (i == 4 && sets.size() > 6) return text + ", ... " + std::to_string(sets.back());
    text += (i == 0 ? "" : ",") + std::to_string(sets[i]);
  }
  return text;
}

std::string describe(const Outcome& o) {
  std::string text = o.corrupt ? "/CHK corrupt" : "/CHK passes ";
  text += " | " + std::to_string(o.clean) + " clean";
  if (!o.datafileErrorSets.empty()) {
    text += ", DatafileError in " + std::to_string(o.datafileErrorSets.size()) + " (sets " +
            setList(o.datafileErrorSets) + "; first: " + o.firstDatafileError + ")";
  }
  if (!o.consoleFailureSets.empty()) {
    text += ", ConsoleFailure in " + std::to_string(o.consoleFailureSets.size()) + " (sets " +
            setList(o.consoleFailureSets) + "; first: " + o.firstConsoleFailure + ")";
  }
  return text;
}

class DamagedDatafileTest : public testsupport::ConsoleTest {
 protected:
  static void SetUpTestSuite() {
    real_ = new std::string(readFile(KALIGRON_DATAFILE));
    records_ = new std::vector<std::string>(testsupport::datafileRecords(KALIGRON_DATAFILE));
  }
  static void TearDownTestSuite() {
    delete real_;
    delete records_;
    real_ = nullptr;
    records_ = nullptr;
  }

  void SetUp() override {
    ASSERT_GT(real_->size(), recordAt(54)) << KALIGRON_DATAFILE;
    // The edits below rebuild records with the builder's own encoding: it must give back
    // the file as built, or the damaged files would differ in more than the damage.
    ASSERT_EQ(fontkit::layOutDatafile(*records_), *real_);
    folder_ = testsupport::makeTempFolder("damaged-");
    // A line in every one of the seven text lines, so each set draws all it shows.
    for (int i = 1; i <= state::kMaxTextLines; ++i) text.lines(i) = "KALI GRON";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  static const std::string& real() { return *real_; }

  // The file with record `set` replaced, laid out by the builder.
  static std::string withRecord(int set, const std::string& record) {
    std::vector<std::string> records = *records_;
    records[static_cast<std::size_t>(set - 1)] = record;
    return fontkit::layOutDatafile(records);
  }

  // Header field `index` (0-16) of `set` written as `text`.
  static std::string withHeaderField(int set, int index, const std::string& text) {
    std::string record = (*records_)[static_cast<std::size_t>(set - 1)];
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) start = record.find(',', start) + 1;
    const std::size_t end = record.find_first_of(",\r", start);
    record.replace(start, end - start, text);
    return withRecord(set, record);
  }

  static std::string withSet(int set, const std::function<void(state::CharacterSet&)>& change) {
    state::CharacterSet loaded = loadedSet(set);
    change(loaded);
    return withRecord(set, fontkit::encodeRecord(loaded));
  }

  // The set whose record leaves the most room before the next one.
  static int roomiestSet() {
    int best = 1;
    for (int set = 1; set < state::kSetCount; ++set) {
      if (spare(set) > spare(best)) best = set;
    }
    return best;
  }
  static int spare(int set) {
    return *charset::recordRoom(set) -
           static_cast<int>((*records_)[static_cast<std::size_t>(set - 1)].size());
  }

  Outcome run(const std::string& bytes) {
    Outcome outcome;
    charset::Datafile datafile;
    datafile.path = (fs::path(folder_) / "$SETDATA").string();
    std::ofstream(datafile.path, std::ios::binary | std::ios::trunc) << bytes;

    keys("k");  // the key after the verdict
    const int descriptorsBefore = testsupport::openDescriptors();
    outcome.corrupt = !app::runIntegrityTest(con, datafile.path);
    con.flushKeys();
    EXPECT_EQ(testsupport::openDescriptors(), descriptorsBefore) << "/CHK left the datafile open";

    charset::openDatafile(datafile);
    for (int set = 1; set <= state::kSetCount; ++set) {
      SCOPED_TRACE("set " + std::to_string(set));
      datafile.currentSet = set;
      try {
        charset::loadCharacterSet(datafile);
      } catch (const charset::DatafileError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("set " + std::to_string(set) + ": field ", 0), 0u) << message;
        if (outcome.datafileErrorSets.empty()) outcome.firstDatafileError = message;
        outcome.datafileErrorSets.push_back(set);
        continue;
      }
      try {
        app::drawSetSample(con, palette, datafile, {(set - 1) / 20 + 1, (set - 1) % 20 + 1});
      } catch (const console::ConsoleFailure& failure) {
        if (outcome.consoleFailureSets.empty()) outcome.firstConsoleFailure = failure.what();
        outcome.consoleFailureSets.push_back(set);
        continue;
      }
      keys("\x1b");  // a render that runs off the screen takes one key
      text::renderText(con, datafile.characterSet, text, text::RenderMode::silent);
      con.flushKeys();
      ++outcome.clean;
    }
    return outcome;
  }

  // The command line run in the folder of the damaged file, which it finds first.
  testsupport::CliResult commandLine(const std::string& bytes,
                                     const std::vector<std::string>& arguments) const {
    std::ofstream(fs::path(folder_) / "$SETDATA", std::ios::binary | std::ios::trunc) << bytes;
    testsupport::CliInput input;
    input.folder = folder_;
    return testsupport::runCli(KALIGRON_BINARY, arguments, input);
  }

  struct Row {
    std::string name;
    std::string bytes;
    Verdict verdict;
  };

  void runTable(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      const Outcome outcome = run(row.bytes);
      if (row.verdict != Verdict::either) {
        EXPECT_EQ(outcome.corrupt, row.verdict == Verdict::corrupt);
      }
      EXPECT_TRUE(outcome.consoleFailureSets.empty()) << describe(outcome);
      std::printf("[damage] %-44s %s\n", row.name.c_str(), describe(outcome).c_str());
    }
    std::fflush(stdout);
  }

 private:
  static state::CharacterSet loadedSet(int set) {
    return testsupport::loadedSet(KALIGRON_DATAFILE, set);
  }

  static std::string* real_;
  static std::vector<std::string>* records_;
  std::string folder_;
  state::TextLayout text;
};

std::string* DamagedDatafileTest::real_ = nullptr;
std::vector<std::string>* DamagedDatafileTest::records_ = nullptr;

TEST_F(DamagedDatafileTest, EveryRecordShiftedByOneByte) {
  std::vector<Row> rows;
  for (int set = 1; set <= state::kSetCount; ++set) {
    // Back: the byte before the separator goes (for set 1 the separator itself), and a
    // blank before the next separator keeps the records after it in place.
    std::string back = real();
    if (set < state::kSetCount) back.insert(separatorAt(set + 1), " ");
    back.erase(set == 1 ? 0 : separatorAt(set) - 1, 1);
    rows.push_back({"set " + std::to_string(set) + " moved back one byte", back, Verdict::corrupt});

    // On: the record before it grows by a blank before its line end, and one byte of this
    // record's filler (or, without filler, its last byte) goes. Set 1 then has a blank in
    // front of its separator, which the field syntax skips: it still stands and still loads.
    std::string on = real();
    if (set < state::kSetCount) on.erase(separatorAt(set + 1) - 3, 1);
    on.insert(set == 1 ? 0 : separatorAt(set) - 2, " ");
    rows.push_back({"set " + std::to_string(set) + " moved on one byte", on,
                    set == 1 ? Verdict::passes : Verdict::corrupt});
  }
  runTable(rows);
}

TEST_F(DamagedDatafileTest, TheFileCutShort) {
  std::vector<Row> rows;
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4}}) {
    rows.push_back(
        {"cut to " + std::to_string(size) + " bytes", real().substr(0, size), Verdict::corrupt});
  }
  for (std::size_t size = 997; size < real().size(); size += 997) {
    rows.push_back(
        {"cut to " + std::to_string(size) + " bytes", real().substr(0, size), Verdict::corrupt});
  }
  // Only the last line end of set 54 missing: its last field still ends at the file's end.
  rows.push_back({"last line end missing", real().substr(0, real().size() - 2), Verdict::passes});
  runTable(rows);
}

// The header fields, counted from 0 in a record's first line.
enum Field {
  kGlyphHeight = 1,
  kMaxChars = 2,
  kMaxLines = 3,
  kLineAdvance = 4,
  kCharSpacing = 5,
  kRowPresent1 = 6,
  kSampleRows = 13,
  kSampleColumns = 14,
  kSizeRows = 15,
};

TEST_F(DamagedDatafileTest, FieldsWithValuesNoSetMayHold) {
  const int set = roomiestSet();
  const std::string in = " in set " + std::to_string(set);
  runTable({
      {"separator of set 1 missing", std::string(real()).replace(separatorAt(1), 1, " "),
       Verdict::corrupt},
      {"separator of set 27 missing", std::string(real()).replace(separatorAt(27), 1, "!"),
       Verdict::corrupt},
      {"charSpacing 32768" + in, withHeaderField(set, kCharSpacing, "32768"), Verdict::corrupt},
      {"lineAdvance 65536" + in, withHeaderField(set, kLineAdvance, "65536"), Verdict::corrupt},
      {"sizeRows -32769" + in, withHeaderField(set, kSizeRows, "-32769"), Verdict::corrupt},
      {"sampleRows 10^20" + in, withHeaderField(set, kSampleRows, "100000000000000000000"),
       Verdict::corrupt},
      {"lineAdvance -32768" + in, withHeaderField(set, kLineAdvance, "-32768"), Verdict::corrupt},
      {"maxCharsPerLine -1" + in, withHeaderField(set, kMaxChars, "-1"), Verdict::corrupt},
      {"maxCharsPerLine 0" + in, withHeaderField(set, kMaxChars, "0"), Verdict::passes},
      {"lineAdvance -3" + in, withHeaderField(set, kLineAdvance, "-3"), Verdict::corrupt},
      {"lineAdvance 0" + in, withHeaderField(set, kLineAdvance, "0"), Verdict::passes},
      {"charSpacing -6" + in, withHeaderField(set, kCharSpacing, "-6"), Verdict::corrupt},
      {"charSpacing 32767" + in, withHeaderField(set, kCharSpacing, "32767"), Verdict::corrupt},
      {"sampleRows -1" + in, withHeaderField(set, kSampleRows, "-1"), Verdict::passes},
      {"sampleColumns 0" + in, withHeaderField(set, kSampleColumns, "0"), Verdict::passes},
      {"sizeRows -1" + in, withHeaderField(set, kSizeRows, "-1"), Verdict::passes},
      {"glyphHeight 0" + in, withHeaderField(set, kGlyphHeight, "0"), Verdict::corrupt},
      {"glyphHeight 8" + in, withHeaderField(set, kGlyphHeight, "8"), Verdict::corrupt},
      {"glyphHeight -1 in set 1", withHeaderField(1, kGlyphHeight, "-1"), Verdict::corrupt},
      {"maxLinesPerScreen 0" + in, withHeaderField(set, kMaxLines, "0"), Verdict::corrupt},
      {"maxLinesPerScreen 8" + in, withHeaderField(set, kMaxLines, "8"), Verdict::corrupt},
      {"a word for rowPresent 1" + in, withHeaderField(set, kRowPresent1, "yes"), Verdict::corrupt},
  });
}

TEST_F(DamagedDatafileTest, GlyphsAndGridsNoSetMayHold) {
  const int set = roomiestSet();
  const std::string in = " in set " + std::to_string(set);
  runTable({
      {"sampleRows 32767, sampleColumns 0" + in,
       withSet(set,
               [](state::CharacterSet& s) {
                 s.sampleRows = 32767;
                 s.sampleColumns = 0;
               }),
       Verdict::passes},
      {"every advance -4" + in,
       withSet(set,
               [](state::CharacterSet& s) {
                 for (int g = 1; g <= state::kGlyphCount; ++g) s.glyphs(g).advance = -4;
               }),
       Verdict::corrupt},
      {"every advance 0" + in,
       withSet(set,
               [](state::CharacterSet& s) {
                 for (int g = 1; g <= state::kGlyphCount; ++g) s.glyphs(g).advance = 0;
               }),
       Verdict::passes},
      {"rowPresent 7 set, glyphHeight 3" + in,
       withSet(set,
               [](state::CharacterSet& s) {
                 s.glyphHeight = 3;
                 for (int k = 1; k <= state::kMaxGlyphRows; ++k) s.rowPresent(k) = 1;
               }),
       Verdict::corrupt},
      {"sample grid 1 row of 26" + in,
       withSet(set,
               [](state::CharacterSet& s) {
                 s.sampleRows = 1;
                 s.sampleColumns = 26;
               }),
       Verdict::corrupt},
      {"sample grid 26 rows of 1" + in,
       withSet(set,
               [](state::CharacterSet& s) {
                 s.sampleRows = 26;
                 s.sampleColumns = 1;
               }),
       Verdict::corrupt},
      {"glyph row of 80" + in,
       withSet(set, [](state::CharacterSet& s) { s.glyphs(1).rows(1) = std::string(80, 'W'); }),
       Verdict::corrupt},
      {"glyph row of 81" + in,
       withSet(set, [](state::CharacterSet& s) { s.glyphs(1).rows(1) = std::string(81, 'W'); }),
       Verdict::corrupt},
  });
}

// What no screen can draw is damage in the command line too, in every way it reads a set.
TEST_F(DamagedDatafileTest, TheCommandLineRefusesWhatNoScreenCanDraw) {
  struct Damage {
    std::string bytes;
    int set;
    std::string problem;
  };
  const std::vector<Damage> damages = {
      {withHeaderField(2, kGlyphHeight, "0"), 2, "set 2: field glyphHeight holds 0, outside 3-7"},
      {withSet(1, [](state::CharacterSet& s) { s.glyphs(2).advance = 80; }), 1,
       "set 1: field glyph B advance holds 80"},
  };
  for (const Damage& damage : damages) {
    const std::string number = std::to_string(damage.set);
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"-f", number, "HI"}, {"--all", "HI"}, {"-L"}, {"/CHK", "-f", "3", "HI"}}) {
      SCOPED_TRACE(damage.problem + " | " + arguments[0]);
      const testsupport::CliResult result = commandLine(damage.bytes, arguments);
      EXPECT_EQ(result.status, 1);
      const std::string start = "kaligron: the datafile $SETDATA is corrupt: ";
      if (arguments[0] == "/CHK") {
        EXPECT_EQ(result.err, start + "set " + number + "\n");
      } else {
        EXPECT_EQ(result.err.substr(0, start.size() + damage.problem.size()),
                  start + damage.problem);
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
      }
    }
  }
}

TEST_F(DamagedDatafileTest, GarbageInTheFile) {
  std::vector<Row> rows;
  // Garbage, the same on every run: raw bytes of a seeded generator.
  std::mt19937 bytes(20240611);
  const auto garbage = [&](std::string file, std::size_t at, std::size_t length) {
    for (std::size_t i = 0; i < length && at + i < file.size(); ++i) {
      file[at + i] = static_cast<char>(bytes() & 0xFF);
    }
    return file;
  };
  rows.push_back(
      {"64 garbage bytes over set 1's header", garbage(real(), recordAt(1), 64), Verdict::corrupt});
  rows.push_back({"64 garbage bytes inside set 20's glyphs",
                  garbage(real(), recordAt(20) + 200, 64), Verdict::either});
  rows.push_back({"the whole file garbage", garbage(real(), 0, real().size()), Verdict::corrupt});
  // NUL is a character like any other inside a row: it shows as a blank. Every row of the
  // first two glyphs is NUL bytes, their quotes, commas and advances as the builder writes them.
  const std::string nuls = withSet(33, [](state::CharacterSet& s) {
    for (int g = 1; g <= 2; ++g) {
      for (int k = 1; k <= s.glyphHeight; ++k) {
        s.glyphs(g).rows(k).assign(s.glyphs(g).rows(k).size(), '\0');
      }
    }
  });
  rows.push_back({"NUL bytes for every row of A and B in set 33", nuls, Verdict::passes});
  std::string quote = real();
  quote[quote.find(",", recordAt(40) + 60) + 1] = '"';
  rows.push_back({"an unclosed quote inside set 40", quote, Verdict::corrupt});
  runTable(rows);
}

}  // namespace
