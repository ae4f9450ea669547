// The command line's colours: the page shows what the written sequence shows, and a background
// colour stands behind each drawing as a rectangle, as it does in an .ANS block.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/ansi_console.h"
#include "console/console.h"
#include "output/ansi_prefix.h"
#include "support/cli_process.h"
#include "support/memory_backend.h"

namespace {

using testsupport::CliInput;
using testsupport::CliResult;
using testsupport::linesOf;

CliResult kaligron(const std::vector<std::string>& arguments, std::string input = "") {
  CliInput in;
  in.bytes = std::move(input);
  return testsupport::runCli(KALIGRON_BINARY, arguments, in);
}

// Every foreground the picker offers: the page's colour and blinking are those of a cell that
// the program's own ANSI interpreter writes after the sequence an .ANS file carries.
TEST(CommandLineColours, ThePageShowsWhatTheSequenceShows) {
  for (int foreground = 0; foreground <= 31; ++foreground) {
    SCOPED_TRACE(foreground);
    // Letters in the colour of their background are refused.
    const int background = (foreground & 15) == 2 ? 1 : 2;
    testsupport::MemoryBackend backend;
    console::Console con(backend);
    console::AnsiConsole ansi(con);
    ansi.write(output::ansiPrefixFor(foreground, background) + "X");
    const console::Cell shown = con.screen().at(1, 1);

    const CliResult page = kaligron({"-E", "html", "--fg", std::to_string(foreground), "--bg",
                                     std::to_string(background), "I"});
    ASSERT_EQ(page.status, 0) << page.err;
    const std::string expected = "<pre class=\"fg" + std::to_string(shown.foreground) + " bg" +
                                 std::to_string(shown.background) + (shown.blink ? " blink" : "") +
                                 "\">";
    EXPECT_NE(page.out.find(expected), std::string::npos) << page.out.substr(0, 2000);
  }
}

std::size_t characters(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
}

// Each text line's rows, with the blank rows that part it from the line above, are padded to
// the widest of them on a background other than black; black keeps the rows trimmed.
TEST(CommandLineColours, ABackgroundStandsAsARectanglePerLine) {
  struct Case {
    const char* name;
    std::vector<std::string> shape;
    std::vector<std::string> lines;
    int background;
  };
  const Case cases[] = {
      {"two lines of two widths", {"-f", "1"}, {"AB", "B"}, 1},
      {"a line broken into bands is one block", {"-f", "54", "-w", "40"}, {"ABC", "I"}, 4},
      {"a drawing that begins blank, an empty line", {"-f", "24"}, {".", "WW", "", "M"}, 6},
      {"on black the rows stay trimmed", {"-f", "1"}, {"AB", "B"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A line's block ends where the drawing of the lines up to it ends.
    std::string input;
    std::vector<std::string> plain;
    std::vector<std::size_t> blockEnds;
    for (const std::string& line : c.lines) {
      input += line + "\n";
      plain = linesOf(kaligron(c.shape, input).out);
      blockEnds.push_back(c.background == 0 ? 0 : plain.size());
    }
    std::vector<std::string> expected;
    std::size_t start = 0;
    for (const std::size_t end : blockEnds) {
      std::size_t width = 0;
      for (std::size_t i = start; i < end; ++i) width = std::max(width, characters(plain[i]));
      for (std::size_t i = start; i < end; ++i) {
        plain[i] += std::string(width - characters(plain[i]), ' ');
      }
      start = std::max(start, end);
    }
    const std::string sgr = output::ansiPrefixFor(14, c.background);
    for (const std::string& row : plain) expected.push_back(sgr + row + "\x1b[0m");

    std::vector<std::string> arguments = c.shape;
    arguments.insert(arguments.end(),
                     {"--color", "always", "--fg", "14", "--bg", std::to_string(c.background)});
    EXPECT_EQ(linesOf(kaligron(arguments, input).out), expected);
  }
}

}  // namespace
