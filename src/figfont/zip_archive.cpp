/*
 * Takes the first entry out of a zip archive held in memory. `firstEntry` reads the local file
 * header at the very start, finds the data behind the name and extra field, copies or inflates it,
 * and checks the result against the header when the header carries the sizes. The central
 * directory is not consulted. Every failure goes through `damaged`, which throws FontError.
 */
#include "figfont/zip_archive.h"

#include <zlib.h>

#include <cstdint>

#include "figfont/font_error.h"

namespace figfont {
namespace {

constexpr std::string_view kLocalHeader = "PK\x03\x04";
constexpr std::size_t kHeaderSize = 30;

// Reads from the highest byte down, so the bytes 34 12 give 0x1234. At most 4 bytes fit the
// result, and the caller must make sure they lie inside `bytes`.
std::uint32_t little(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

[[noreturn]] void damaged(const std::string& what) {
  throw FontError(0, "zip archive: " + what);
}

// The shift turns bytes into whole MiB, rounding down.
std::string tooLarge(std::size_t limit) {
  return "its font inflates past " + std::to_string(limit >> 20) +
         " MiB, more than any font (a zip bomb?)";
}

std::string inflated(std::string_view data, std::size_t limit) {
  z_stream stream{};
  // Negative window bits ask zlib for a raw deflate stream: a zip entry has no zlib header or
  // trailer around its data.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) damaged("zlib could not start");
  std::string out;
  char buffer[16384];
  // zlib declares its input pointer without const, though inflate only reads through it.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    // The output buffer is empty at each call, so Z_BUF_ERROR means the input ran out before the
    // stream's end. The stream is released before each throw, since nothing else would free it.
    if (status != Z_OK && status != Z_STREAM_END) {
      inflateEnd(&stream);
      damaged(status == Z_BUF_ERROR ? "its font is cut short" : "its font does not inflate");
    }
    const std::size_t produced = sizeof buffer - stream.avail_out;
    // Tested before appending, so `out` never grows past the limit, whatever size the header
    // claims.
    if (out.size() + produced > limit) {
      inflateEnd(&stream);
      damaged(tooLarge(limit));
    }
    out.append(buffer, produced);
  }
  inflateEnd(&stream);
  return out;
}

// The zip64 extra field (tag 1): the real size, then the packed size, 8 bytes each.
bool zip64Sizes(std::string_view extra, std::uint64_t& size, std::uint64_t& packedSize) {
  while (extra.size() >= 4) {
    const std::uint32_t tag = little(extra, 0, 2);
    const std::size_t length = little(extra, 2, 2);
    // A field is a 2-byte tag, a 2-byte length and its data. This test, with the length of 16
    // asked for below, keeps the reads up to offset 19 inside `extra`.
    if (length > extra.size() - 4) return false;
    if (tag == 1 && length >= 16) {
      size = little(extra, 4, 4) | (std::uint64_t{little(extra, 8, 4)} << 32);
      packedSize = little(extra, 12, 4) | (std::uint64_t{little(extra, 16, 4)} << 32);
      return true;
    }
    extra.remove_prefix(4 + length);
  }
  return false;
}

}  // namespace

// `substr` clamps to the end, so input shorter than 4 bytes compares unequal instead of throwing.
bool isZipArchive(std::string_view bytes) {
  return bytes.substr(0, 4) == kLocalHeader;
}

std::string firstEntry(std::string_view archive, std::size_t limit) {
  if (archive.size() < kHeaderSize || !isZipArchive(archive)) damaged("no local file header");
  const std::uint32_t flags = little(archive, 6, 2);
  const std::uint32_t method = little(archive, 8, 2);
  const std::uint32_t crc = little(archive, 14, 4);
  std::uint64_t packedSize = little(archive, 18, 4);
  std::uint64_t size = little(archive, 22, 4);
  // The name's length is at 26 and the extra field's at 28. An 8-byte name and a 20-byte extra
  // field put the extra field at 38 and the data at 58.
  const std::size_t extraStart = kHeaderSize + little(archive, 26, 2);
  const std::size_t start = extraStart + little(archive, 28, 2);
  if ((flags & 1U) != 0) damaged("its font is encrypted");
  // Must come before the `substr` calls below, which throw their own exception for a start past
  // the end.
  if (start > archive.size()) damaged("the first entry is cut short");
  // All ones in either field marks the real sizes as held elsewhere; both are then replaced from
  // the extra field.
  if (packedSize == 0xFFFFFFFFU || size == 0xFFFFFFFFU) {
    // Zip64 (what zip writes for a font it read from a pipe): the sizes are in an extra field.
    if (!zip64Sizes(archive.substr(extraStart, start - extraStart), size, packedSize)) {
      damaged("a zip64 entry without its sizes");
    }
  }
  // Bit 3: the sizes and check follow the data instead; a deflated stream ends by itself.
  const bool sizesKnown = (flags & 8U) == 0;
  std::string_view data = archive.substr(start);
  if (sizesKnown) {
    if (packedSize > data.size()) damaged("the first entry is cut short");
    data = data.substr(0, static_cast<std::size_t>(packedSize));
    // Refuses an oversized entry by its declared size before any work; `inflated` still enforces
    // the limit on what really comes out.
    if (size > limit) damaged(tooLarge(limit));
  }
  std::string out;
  if (method == 0) {
    // Stored data has no end mark of its own, so without a size its end cannot be found.
    if (!sizesKnown) damaged("a stored entry without its size");
    out.assign(data);
  } else if (method == 8) {
    out = inflated(data, limit);
  } else {
    damaged("compression method " + std::to_string(method) + " is not read");
  }
  // When bit 3 is set, the header's size and CRC fields are not the real ones, so there is nothing
  // here to compare with.
  if (sizesKnown) {
    if (out.size() != size) damaged("the first entry's size does not match its header");
    const auto check = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size())));
    if (check != crc) damaged("the first entry fails its CRC check");
  }
  return out;
}

}  // namespace figfont
