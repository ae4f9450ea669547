// SAUCE written by -E ans --sauce as ansilove reads it back, and --show of .ANS files: cursor
// moves, colours, a record after the end-of-file byte, a file without that byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "output/sauce.h"
#include "support/cli_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CliResult;
using testsupport::linesOf;

CliResult kaligron(const std::vector<std::string>& arguments) {
  return testsupport::runCli(KALIGRON_BINARY, arguments);
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y%m%d", &local);
  return date;
}

TEST(Sauce, AnsiloveReadsTheRecordAsWritten) {
  const testsupport::TempFolder folder;
  const CliResult art = kaligron({"-f", "1", "-E", "ans", "--sauce", "--title", "Big Hello",
                                  "--author", "Kim", "--group", "Banners", "HELLO"});
  ASSERT_EQ(art.status, 0) << art.err;
  const fs::path file = folder.path() / "HELLO.ANS";
  writeFile(file, art.out);

  const CliResult plain = kaligron({"-f", "1", "-E", "ans", "HELLO"});
  ASSERT_EQ(art.out.size(), plain.out.size() + 1 + output::sauce::kRecordSize);
  EXPECT_EQ(art.out.substr(0, plain.out.size()), plain.out);
  EXPECT_EQ(art.out[plain.out.size()], output::sauce::kEndOfFile);

  const CliResult shown = testsupport::runCli("/usr/bin/ansilove", {"-s", file.string()});
  ASSERT_EQ(shown.status, 0) << shown.err;
  const auto padded = [](std::string text, std::size_t size) {
    return text + std::string(size - text.size(), ' ');
  };
  for (const std::string& line :
       {"Title: " + padded("Big Hello", 35), "Author: " + padded("Kim", 20),
        "Group: " + padded("Banners", 20), "Date: " + today(), std::string("Datatype: 1"),
        std::string("Filetype: 1"), std::string("Tinfo1: 80"),
        // The block without a colour line: its rows, then the line of one blank.
        "Tinfo2: " + std::to_string(linesOf(kaligron({"-f", "1", "HELLO"}).out).size() + 1),
        std::string("Tinfos: IBM VGA")}) {
    EXPECT_NE(shown.out.find(line + "\n"), std::string::npos) << line << "\n" << shown.out;
  }
  const auto record =
      output::sauce::parseRecord(std::string_view(art.out).substr(art.out.size() - 128));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->fileSize, plain.out.size());
  EXPECT_EQ(record->flags, 0) << "no iCE colours";
}

struct ShowCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> expected;  // what --show --color never prints, line by line
};

TEST(Show, FilesThroughTheInterpreter) {
  output::sauce::Record wide;
  wide.dataType = output::sauce::kCharacterData;
  wide.fileType = output::sauce::kAnsiFile;
  wide.tInfo1 = 10;
  wide.tInfo2 = 2;
  wide.fileSize = 14;
  output::sauce::Record commented = wide;
  commented.comments = 1;
  const std::vector<ShowCase> cases = {
      {"cursor moves", "AB\x1b[5CC\r\nxy\x1b[1A\x1b[2DZ\x1b[2;6HQ", {"ZB     C", "xy   Q"}},
      {"code page 437", "\xdb\xdc\xdf\xb0 \xc9\xcd\xbb", {"█▄▀░ ╔═╗"}},
      {"a record after the end-of-file byte, at its width",
       "0123456789ABCD\x1a" + output::sauce::serializeRecord(wide),
       {"0123456789", "ABCD"}},
      {"a comment block before the record",
       "0123456789ABCD\x1a"
       "COMNT" +
           std::string(64, 'c') + output::sauce::serializeRecord(commented),
       {"0123456789", "ABCD"}},
      {"a record without the end-of-file byte",
       "0123456789ABCD" + output::sauce::serializeRecord(wide),
       {"0123456789", "ABCD"}},
      {"no record, no end-of-file byte", "HI\r\n\r\nTHERE", {"HI", "", "THERE"}},
      {"bytes after an end-of-file byte without a record", "SHOWN\x1ahidden", {"SHOWN"}},
      {"blank rows at the end are left out", "A\r\n\r\n\r\n", {"A"}},
  };
  const testsupport::TempFolder folder;
  for (const ShowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder.path() / "ART.ANS";
    writeFile(file, c.bytes);
    const CliResult shown = kaligron({"--show", file.string(), "--color", "never"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(linesOf(shown.out), c.expected) << shown.out;
  }
}

TEST(Show, ColoursAsSequences) {
  const testsupport::TempFolder folder;
  const fs::path file = folder.path() / "ART.ANS";
  // Light red on blue, then blinking green, then the reset.
  writeFile(file, "\x1b[1;31;44mAB\x1b[0;5;32mC\x1b[0m D");
  const CliResult shown = kaligron({"--show", file.string()});
  ASSERT_EQ(shown.status, 0) << shown.err;
  // The blank after the blinking C ends the blinking; light grey on black needs no reset.
  EXPECT_EQ(shown.out, "\x1b[0;91;44mAB\x1b[0;5;32;40mC\x1b[0;37;40m D\n");
  const CliResult never = kaligron({"--show", file.string(), "--color", "never"});
  EXPECT_EQ(never.out, "ABC D\n");

  // With the record's iCE flag, blinking is a bright background.
  output::sauce::Record ice;
  ice.dataType = output::sauce::kCharacterData;
  ice.fileType = output::sauce::kAnsiFile;
  ice.tInfo1 = 80;
  ice.flags = 1;
  writeFile(file, "\x1b[5;32;41mC\x1a" + output::sauce::serializeRecord(ice));
  EXPECT_EQ(kaligron({"--show", file.string()}).out, "\x1b[0;32;101mC\x1b[0m\n");
}

TEST(Show, RefusesWhatIsNotARegularFile) {
  const testsupport::TempFolder folder;
  const fs::path fifo = folder.path() / "PIPE.ANS";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {fifo.string(), "kaligron: " + fifo.string() + ": not a regular file\n"},
      {folder.path().string(), "kaligron: " + folder.path().string() + ": not a regular file\n"},
      {(folder.path() / "NONE.ANS").string(),
       "kaligron: " + (folder.path() / "NONE.ANS").string() + ": No such file or directory\n"},
  };
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path);
    const CliResult shown = kaligron({"--show", path});
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.err, message);
    EXPECT_EQ(shown.out, "");
  }
}

// A long file streams: memory stays that of a short one.
TEST(Show, LongFileInBoundedMemory) {
  const testsupport::TempFolder folder;
  std::string row;
  for (int i = 0; i < 80; ++i) row += static_cast<char>(0xb0 + i % 3);
  std::string big;
  while (big.size() < (8u << 20)) big += "\x1b[1;3" + std::to_string(big.size() % 7) + "m" + row;
  writeFile(folder.path() / "BIG.ANS", big);
  writeFile(folder.path() / "SMALL.ANS", big.substr(0, 4096));
  testsupport::CliInput measured;
  measured.measurePeak = true;
  const CliResult small = testsupport::runCli(
      KALIGRON_BINARY, {"--show", (folder.path() / "SMALL.ANS").string()}, measured);
  const CliResult large = testsupport::runCli(
      KALIGRON_BINARY, {"--show", (folder.path() / "BIG.ANS").string()}, measured);
  ASSERT_EQ(large.status, 0) << large.err;
  EXPECT_GT(linesOf(large.out).size(), 90000u);
  EXPECT_LT(large.peakKilobytes, small.peakKilobytes + 2048)
      << small.peakKilobytes << " KiB for 4 KiB, " << large.peakKilobytes << " KiB for 8 MiB";
}

}  // namespace
