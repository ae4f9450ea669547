// A line read in pieces: standard input cut wherever the reads fall, and the bands of a line
// that comes piece by piece, which are those of the whole line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "charset/glyph_lookup.h"
#include "cli/banner_layout.h"
#include "cli/input_lines.h"
#include "support/real_datafile.h"
#include "support/set_shape.h"

namespace {

// Checks that how input is cut up changes neither the lines read from it nor the bands a line
// breaks into. The reading tests push bytes through a real pipe from a second thread and join the
// pieces that come out. The band tests lay out the same line twice, whole through breakIntoBands
// and in random pieces through BandBreaker, and compare the two. The cuts come from generators
// with fixed seeds, so a failing run can be repeated.
struct Band {
  std::string text;
  std::int64_t offset;
  bool operator==(const Band&) const = default;
};

// Pieces of 1 to `most` bytes that join up to the text again; `most` must be above 0. The last
// piece may be shorter, since substr stops at the end, and an empty text gives no pieces.
std::vector<std::string> cutAtRandom(const std::string& text, std::mt19937& random, int most) {
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < text.size();) {
    const auto size = static_cast<std::size_t>(random() % static_cast<unsigned>(most)) + 1;
    pieces.push_back(text.substr(at, size));
    at += size;
  }
  return pieces;
}

// What readLinePieces makes of the bytes, written into a pipe in the given pieces: each line
// joined from its pieces.
std::vector<std::string> linesRead(const std::vector<std::string>& writes,
                                   std::vector<std::string>* pieces = nullptr) {
  int pipeEnds[2];
  EXPECT_EQ(::pipe(pipeEnds), 0);
  // Writing needs its own thread: a pipe holds a limited amount, so a long text would block before
  // the reading below began. Closing the write end is what lets the reader see the end of the
  // input.
  std::thread writer([&] {
    for (const std::string& bytes : writes) {
      EXPECT_EQ(::write(pipeEnds[1], bytes.data(), bytes.size()),
                static_cast<ssize_t>(bytes.size()));
      // Gives the reader a chance to take each write by itself; two writes may still arrive in one
      // read.
      std::this_thread::yield();
    }
    ::close(pipeEnds[1]);
  });
  std::vector<std::string> lines;
  std::string line;
  cli::readLinePieces(
      pipeEnds[0],
      [&](std::string_view piece, bool endsLine) {
        if (pieces != nullptr) pieces->emplace_back(piece);
        line.append(piece);
        // The exchange leaves `line` empty for the next one. A line end with nothing gathered
        // still adds a line, so "\n" gives one empty line.
        if (endsLine) lines.push_back(std::exchange(line, {}));
      },
      [] {});
  // Joined before the read end closes, as a write to a pipe without a reader raises SIGPIPE.
  writer.join();
  ::close(pipeEnds[0]);
  // A last line without its end must still be reported as ended: in "A\nB", B would otherwise be
  // left here.
  EXPECT_EQ(line, "") << "a piece after the last line";
  return lines;
}

TEST(LinePieces, CrLfAndCrLfEachEndALineWhereverTheReadsFall) {
  struct Case {
    const char* name;
    std::vector<std::string> writes;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"LF", {"A\nB\n"}, {"A", "B"}},
      {"CR", {"A\rB\r"}, {"A", "B"}},
      {"CR LF", {"A\r\nB\r\n"}, {"A", "B"}},
      {"CR LF cut between them", {"A\r", "\nB"}, {"A", "B"}},
      {"CR at the end of a read, then a line", {"A\r", "B\n"}, {"A", "B"}},
      {"LF CR is two ends", {"A\n\rB"}, {"A", "", "B"}},
      {"CR CR LF", {"A\r\r\nB"}, {"A", "", "B"}},
      {"the last line without its end", {"A\nB"}, {"A", "B"}},
      {"an empty line", {"\n"}, {""}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(linesRead(c.writes), c.lines);
  }
}

TEST(LinePieces, APieceNeverEndsInsideACharacter) {
  // Characters of three bytes: a read of 64 KiB ends inside one, wherever the reads fall.
  std::string text;
  // 210000 bytes in all; 65536 is 3 * 21845 + 1, so a full read stops one byte into a character.
  for (int i = 0; i < 70000; ++i) text += "\xe2\x95\x90";
  std::mt19937 random(23);
  std::vector<std::string> pieces;
  EXPECT_EQ(linesRead(cutAtRandom(text + "\n", random, 5000), &pieces),
            std::vector<std::string>{text});
  EXPECT_GT(pieces.size(), 3u);
  for (const std::string& piece : pieces) {
    ASSERT_EQ(piece.size() % 3, 0u);
    // The 3 leaves room for the bytes of a cut character carried over to the next piece.
    ASSERT_LE(piece.size(), cli::kInputChunk + 3);
  }
}

TEST(LinePieces, ALineInPiecesBreaksIntoTheBandsOfTheWholeLine) {
  std::mt19937 random(11);
  std::string words;
  for (int i = 0; i < 3000; ++i) {
    words += std::string(random() % 14 + 1, static_cast<char>('A' + random() % 26));
    // Mostly one blank, but about one gap in nine has 2 to 91, so that cuts also fall inside long
    // gaps.
    words += std::string(random() % 9 == 0 ? random() % 90 + 2 : 1, ' ');
  }
  struct Shape {
    int set;
    cli::BannerShape shape;
  };
  const std::vector<Shape> shapes = {
      {1, {}},
      {27, {.width = 200}},
      {3, {.center = true}},
      {12, {.offset = 9, .letterLimit = 12}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE("set " + std::to_string(s.set));
    const state::CharacterSet set = testsupport::loadedSet(KALIGRON_DATAFILE, s.set);
    const charset::GlyphLookup glyphs(set);
    // The last line is a single word with no blank to break at.
    for (const std::string& line : {words, "   " + words + "   ", std::string(300000, 'W')}) {
      std::vector<Band> whole, pieced;
      const auto into = [](std::vector<Band>& bands) {
        return [&bands](const charset::LayoutLine& band) {
          bands.push_back({std::string(band.text), band.offset});
        };
      };
      const bool wholeBroken = cli::breakIntoBands(glyphs, line, s.shape, into(whole));
      cli::BandBreaker breaker(glyphs, s.shape, into(pieced));
      for (const std::string& piece : cutAtRandom(line, random, 3000)) breaker.add(piece);
      // end() has to come before the comparison, as the last band may still be held until then.
      EXPECT_EQ(breaker.end(), wholeBroken);
      EXPECT_EQ(pieced, whole);
      // Keeps the comparison from passing on two empty or very short lists.
      EXPECT_GT(whole.size(), 10u);
    }
  }
}

// Glyphs that take no room never fill a band: it ends after kMostHeld of them, so that what
// is held stays bounded.
TEST(LinePieces, ABandOfGlyphsThatTakeNoRoomEndsAtTheMostHeld) {
  const state::CharacterSet set = testsupport::makeSet({.charSpacing = 0, .advance = 0});
  const charset::GlyphLookup glyphs(set);
  const std::string line(3 * cli::BandBreaker::kMostHeld + 5, 'A');
  std::vector<std::size_t> whole, pieced;
  cli::breakIntoBands(glyphs, line, {},
                      [&](const charset::LayoutLine& band) { whole.push_back(band.text.size()); });
  cli::BandBreaker breaker(
      glyphs, {}, [&](const charset::LayoutLine& band) { pieced.push_back(band.text.size()); });
  std::mt19937 random(3);
  for (const std::string& piece : cutAtRandom(line, random, 70000)) breaker.add(piece);
  breaker.end();
  EXPECT_EQ(pieced, whole);
  // Three full bands and the 5 letters left over.
  ASSERT_EQ(whole.size(), 4u);
  for (const std::size_t size : whole) EXPECT_LE(size, cli::BandBreaker::kMostHeld);
}

}  // namespace
