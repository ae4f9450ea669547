// Font files from outside: zipped fonts, and what may stand in a font's place.
#include "figfont/font_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "figfont/font_fixture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;

// Negative window bits give a bare deflate stream without zlib's header and checksum, the form a
// zip entry holds. deflateBound makes the buffer large enough for one Z_FINISH call to end the
// stream, and total_out then trims it.
std::string rawDeflate(const std::string& data) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Appends the low size bytes of value, lowest first, as zip headers want them: 20 in two bytes is
// 0x14 0x00.
void little(std::string& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// What zip() packs, and the ways its header can be made to disagree with the data. The defaults
// give a deflated entry with a truthful header.
struct ZipEntry {
  std::string data;
  bool deflated = true;
  // Sets flag 8 in the header and leaves the CRC and both sizes there as zero, so a declaredSize
  // or crcChange has no effect.
  bool sizesAfterData = false;
  std::uint32_t declaredSize = 0xFFFFFFFF;  // the real size unless given
  // XORed into the real CRC, so 0 keeps it right and any other value spoils it.
  std::uint32_t crcChange = 0;
};

// Builds one local entry by hand. The fields must follow the zip format's order and widths
// exactly, because a reader finds them by offset.
std::string zip(const ZipEntry& entry) {
  const std::string packed = entry.deflated ? rawDeflate(entry.data) : entry.data;
  // The CRC covers the unpacked data, also when the entry is deflated.
  const auto crc = static_cast<std::uint32_t>(crc32(
      0L, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size())));
  std::string out = "PK\x03\x04";
  little(out, 20, 2);
  little(out, entry.sizesAfterData ? 8 : 0, 2);
  little(out, entry.deflated ? 8 : 0, 2);
  little(out, 0, 4);
  const bool known = !entry.sizesAfterData;
  little(out, known ? crc ^ entry.crcChange : 0, 4);
  little(out, known ? static_cast<std::uint32_t>(packed.size()) : 0, 4);
  const std::uint32_t size = entry.declaredSize != 0xFFFFFFFF
                                 ? entry.declaredSize
                                 : static_cast<std::uint32_t>(entry.data.size());
  little(out, known ? size : 0, 4);
  // The length of the name "font.flf", which must change along with it; the next field says that
  // no extra data follows.
  little(out, 8, 2);
  little(out, 0, 2);
  out += "font.flf" + packed;
  // The central directory is of no use to a reader of the first entry.
  out += "PK\x01\x02";
  return out;
}

// Gives the error's text, or a phrase that none of the expected messages contain, so a file
// wrongly accepted fails the comparison. Other exceptions pass through and fail the test.
std::string message(const std::string& path) {
  try {
    figfont::loadFontFile(path);
  } catch (const figfont::FontFileError& error) {
    return error.what();
  }
  return "read without complaint";
}

TEST(FontFile, ZippedFontsAreReadStoredOrDeflatedWithOrWithoutTheirSizesFirst) {
  const TempFolder folder("figfont-");
  const std::string font = figfont_test::FontText().bytes();
  for (const bool deflated : {true, false}) {
    for (const bool after : {false, true}) {
      // Stored data has no end mark of its own, so without a size in the header a reader could not
      // tell where it stops.
      if (!deflated && after) continue;
      ZipEntry entry;
      entry.data = font;
      entry.deflated = deflated;
      entry.sizesAfterData = after;
      const figfont::Font read = figfont::loadFontFile(folder.write("zipped.flf", zip(entry)));
      EXPECT_EQ(read.find('Z')->rows().front(), U"Z|");
    }
  }
}

TEST(FontFile, DamagedOrHostileFilesAreRefusedInOneLineNamingTheFile) {
  const TempFolder folder("figfont-");
  const std::string font = figfont_test::FontText().bytes();
  // 20 MiB of zeros is past the 16 MiB limit yet deflates to a small file.
  const std::string bomb(std::size_t{20} << 20, '\0');
  ZipEntry declaredBomb{bomb};
  ZipEntry hiddenBomb{bomb, true, true};
  ZipEntry badCheck{font};
  badCheck.crcChange = 1;
  ZipEntry wrongSize{font};
  wrongSize.declaredSize = 10;
  std::string cut = zip(ZipEntry{font});
  cut.resize(cut.size() / 2);
  figfont_test::FontText damaged;
  // The zip checks do not apply to this plain font: its fault comes from the font reader, and the
  // message must carry both the file's name and the line.
  damaged.header = "flf2a$ 0 1 6 0 0";
  const std::string fifo = (folder.path() / "fifo.flf").string();
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
  // loader that just opened it would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ::mkdir((folder.path() / "folder.flf").string().c_str(), 0700);

  const struct {
    const char* name;
    std::string path;
    std::string says;
  } cases[] = {
      {"a zip bomb that says its size", folder.write("a.flf", zip(declaredBomb)),
       "inflates past 16 MiB"},
      {"a zip bomb that hides its size", folder.write("b.flf", zip(hiddenBomb)),
       "inflates past 16 MiB"},
      {"a failed CRC", folder.write("c.flf", zip(badCheck)), "fails its CRC check"},
      {"a wrong size", folder.write("d.flf", zip(wrongSize)), "size does not match"},
      {"a zip cut short", folder.write("e.flf", cut), "cut short"},
      {"a damaged font", folder.write("f.flf", damaged.bytes()), "f.flf: line 1: height 0"},
      {"a FIFO", fifo, "fifo.flf: is a FIFO, not a font file"},
      {"a folder", (folder.path() / "folder.flf").string(),
       "folder.flf: is a folder, not a font file"},
      {"a device", "/dev/zero", "/dev/zero: is a device, not a font file"},
      {"a missing file", (folder.path() / "none.flf").string(),
       "none.flf: No such file or directory"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const std::string said = message(row.path);
    EXPECT_NE(said.find(row.says), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), std::string::npos) << said;
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with the path as it was given.
    EXPECT_EQ(said.rfind(row.path, 0), 0u) << said;
  }
}

}  // namespace
