#include "output/sauce.h"

#include <algorithm>

namespace output::sauce {
namespace {

// Where each field stands in the 128 bytes, and how wide it is.
struct Field {
  std::size_t at;
  std::size_t width;
};
constexpr Field kId{0, 5};
constexpr Field kVersionField{5, 2};
constexpr Field kTitle{7, 35};
constexpr Field kAuthor{42, 20};
constexpr Field kGroup{62, 20};
constexpr Field kDate{82, 8};
constexpr Field kFileSize{90, 4};
constexpr Field kDataType{94, 1};
constexpr Field kFileType{95, 1};
constexpr Field kTInfo1{96, 2};
constexpr Field kTInfo2{98, 2};
constexpr Field kTInfo3{100, 2};
constexpr Field kTInfo4{102, 2};
constexpr Field kComments{104, 1};
constexpr Field kFlags{105, 1};
constexpr Field kTInfoS{106, 22};

std::string textOf(std::string_view record, Field field) {
  std::string text(record.substr(field.at, field.width));
  const std::size_t end = text.find_last_not_of(std::string_view("\0 ", 2));
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

// Little-endian, as the record stores every number.
std::uint32_t numberOf(std::string_view record, Field field) {
  std::uint32_t value = 0;
  for (std::size_t i = field.width; i > 0; --i) {
    value = (value << 8) | static_cast<std::uint8_t>(record[field.at + i - 1]);
  }
  return value;
}

void putText(std::string& record, Field field, std::string_view text, char pad) {
  const std::string_view cut = text.substr(0, std::min(text.size(), field.width));
  std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(field.at), field.width, pad);
  std::copy(cut.begin(), cut.end(), record.begin() + static_cast<std::ptrdiff_t>(field.at));
}

void putNumber(std::string& record, std::size_t offset, Field field, std::uint32_t value) {
  for (std::size_t i = 0; i < field.width; ++i) {
    record[offset + field.at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

}  // namespace

std::optional<Record> parseRecord(std::string_view bytes) {
  if (bytes.size() != kRecordSize || bytes.substr(kId.at, kId.width) != kRecordId ||
      bytes.substr(kVersionField.at, kVersionField.width) != kVersion) {
    return std::nullopt;
  }
  Record record;
  record.title = textOf(bytes, kTitle);
  record.author = textOf(bytes, kAuthor);
  record.group = textOf(bytes, kGroup);
  record.date = textOf(bytes, kDate);
  record.fileSize = numberOf(bytes, kFileSize);
  record.dataType = static_cast<std::uint8_t>(numberOf(bytes, kDataType));
  record.fileType = static_cast<std::uint8_t>(numberOf(bytes, kFileType));
  record.tInfo1 = static_cast<std::uint16_t>(numberOf(bytes, kTInfo1));
  record.tInfo2 = static_cast<std::uint16_t>(numberOf(bytes, kTInfo2));
  record.tInfo3 = static_cast<std::uint16_t>(numberOf(bytes, kTInfo3));
  record.tInfo4 = static_cast<std::uint16_t>(numberOf(bytes, kTInfo4));
  record.comments = static_cast<std::uint8_t>(numberOf(bytes, kComments));
  record.flags = static_cast<std::uint8_t>(numberOf(bytes, kFlags));
  record.tInfoS = textOf(bytes, kTInfoS);
  return record;
}

std::string serializeRecord(const Record& record) {
  std::string bytes(kRecordSize, '\0');
  putText(bytes, kId, kRecordId, ' ');
  putText(bytes, kVersionField, kVersion, ' ');
  putText(bytes, kTitle, record.title, ' ');
  putText(bytes, kAuthor, record.author, ' ');
  putText(bytes, kGroup, record.group, ' ');
  putText(bytes, kDate, record.date, ' ');
  putNumber(bytes, 0, kFileSize, record.fileSize);
  putNumber(bytes, 0, kDataType, record.dataType);
  putNumber(bytes, 0, kFileType, record.fileType);
  putNumber(bytes, 0, kTInfo1, record.tInfo1);
  putNumber(bytes, 0, kTInfo2, record.tInfo2);
  putNumber(bytes, 0, kTInfo3, record.tInfo3);
  putNumber(bytes, 0, kTInfo4, record.tInfo4);
  putNumber(bytes, 0, kComments, record.comments);
  putNumber(bytes, 0, kFlags, record.flags);
  putText(bytes, kTInfoS, record.tInfoS, '\0');
  return bytes;
}

std::string serializeComments(const std::vector<std::string>& lines) {
  std::string bytes(kCommentId);
  for (const std::string& line : lines) {
    std::string padded = line.substr(0, std::min(line.size(), kCommentLineSize));
    padded.resize(kCommentLineSize, ' ');
    bytes += padded;
  }
  return bytes;
}

bool countsLines(const Record& record) {
  // ASCII, ANSi, ANSiMation, PCBoard, Avatar and TundraDraw give their height in tInfo2;
  // 0 there means none is given.
  constexpr std::uint8_t kLineBased[] = {0, 1, 2, 4, 5, 8};
  return record.dataType == kCharacterData && record.tInfo2 != 0 &&
         std::find(std::begin(kLineBased), std::end(kLineBased), record.fileType) !=
             std::end(kLineBased);
}

std::optional<Trailer> findTrailer(std::string_view tail, std::uint64_t fileLength) {
  if (tail.size() < kRecordSize || tail.size() > fileLength) return std::nullopt;
  std::optional<Record> record = parseRecord(tail.substr(tail.size() - kRecordSize));
  if (!record) return std::nullopt;
  Trailer trailer;
  const std::uint64_t tailStart = fileLength - tail.size();
  std::size_t at = tail.size() - kRecordSize;  // the start of what follows the data, in tail
  const std::size_t blockSize = kCommentId.size() + record->comments * kCommentLineSize;
  if (record->comments > 0 && blockSize <= at &&
      tail.substr(at - blockSize, kCommentId.size()) == kCommentId) {
    at -= blockSize;
    for (std::size_t line = 0; line < record->comments; ++line) {
      std::string text(
          tail.substr(at + kCommentId.size() + line * kCommentLineSize, kCommentLineSize));
      text.erase(text.find_last_not_of(std::string_view("\0 ", 2)) + 1);
      trailer.comments.push_back(std::move(text));
    }
  }
  if (at > 0 && tail[at - 1] == kEndOfFile) {
    --at;
    trailer.endOfFileMark = true;
  }
  trailer.record = std::move(*record);
  trailer.dataEnd = tailStart + at;
  trailer.bytes = std::string(tail.substr(at));
  return trailer;
}

std::string updatedTrailer(const Trailer& trailer, std::uint32_t fileSize, std::uint16_t lines) {
  std::string bytes = trailer.bytes;
  const std::size_t record = bytes.size() - kRecordSize;
  putNumber(bytes, record, kFileSize, fileSize);
  if (countsLines(trailer.record)) putNumber(bytes, record, kTInfo2, lines);
  return bytes;
}

}  // namespace output::sauce
