#include "output/sauce.h"

#include <algorithm>

namespace output {
namespace {

constexpr std::string_view kId = "SAUCE00";
constexpr std::string_view kCommentId = "COMNT";

void field(std::string& out, std::string_view text, std::size_t size, char pad) {
  text = text.substr(0, size);
  out += text;
  out.append(size - text.size(), pad);
}

void little(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t readLittle(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// A field without the blanks or NULs that pad it.
std::string unpadded(std::string_view bytes, std::size_t at, std::size_t size) {
  std::string_view text = bytes.substr(at, size);
  const std::size_t end = text.find_last_not_of(std::string_view(" \0", 2));
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

}  // namespace

std::string sauceBytes(const SauceRecord& record) {
  std::string bytes(kId);
  bytes.reserve(kSauceRecordSize);
  field(bytes, record.title, 35, ' ');
  field(bytes, record.author, 20, ' ');
  field(bytes, record.group, 20, ' ');
  field(bytes, record.date, 8, ' ');
  little(bytes, record.fileSize, 4);
  bytes += static_cast<char>(record.dataType);
  bytes += static_cast<char>(record.fileType);
  little(bytes, record.width, 2);
  little(bytes, record.lines, 2);
  little(bytes, record.info3, 2);
  little(bytes, record.info4, 2);
  bytes += static_cast<char>(record.comments);
  bytes += static_cast<char>(record.flags);
  field(bytes, record.font, 22, '\0');
  return bytes;
}

std::optional<SauceRecord> parseSauce(std::string_view bytes) {
  if (bytes.size() != kSauceRecordSize || bytes.substr(0, kId.size()) != kId) return std::nullopt;
  SauceRecord record;
  record.title = unpadded(bytes, 7, 35);
  record.author = unpadded(bytes, 42, 20);
  record.group = unpadded(bytes, 62, 20);
  record.date = unpadded(bytes, 82, 8);
  record.fileSize = readLittle(bytes, 90, 4);
  record.dataType = static_cast<std::uint8_t>(bytes[94]);
  record.fileType = static_cast<std::uint8_t>(bytes[95]);
  record.width = static_cast<std::uint16_t>(readLittle(bytes, 96, 2));
  record.lines = static_cast<std::uint16_t>(readLittle(bytes, 98, 2));
  record.info3 = static_cast<std::uint16_t>(readLittle(bytes, 100, 2));
  record.info4 = static_cast<std::uint16_t>(readLittle(bytes, 102, 2));
  record.comments = static_cast<std::uint8_t>(bytes[104]);
  record.flags = static_cast<std::uint8_t>(bytes[105]);
  record.font = unpadded(bytes, 106, 22);
  return record;
}

SauceTail findSauce(std::uint64_t fileSize,
                    const std::function<std::string(std::uint64_t, std::size_t)>& read) {
  SauceTail tail;
  tail.contentEnd = fileSize;
  if (fileSize < kSauceRecordSize) return tail;
  std::uint64_t end = fileSize - kSauceRecordSize;
  tail.record = parseSauce(read(end, kSauceRecordSize));
  if (!tail.record) return tail;
  const std::uint64_t block = kCommentId.size() + kSauceCommentLine * tail.record->comments;
  if (tail.record->comments > 0 && block <= end &&
      read(end - block, kCommentId.size()) == kCommentId) {
    end -= block;
  }
  if (end > 0 && read(end - 1, 1) == std::string(1, kEndOfFile)) --end;
  tail.contentEnd = end;
  return tail;
}

void AnsiRowCounter::feed(std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (state_) {
      case State::escape:
        state_ = byte == '[' ? State::csi : State::text;
        continue;
      case State::csi:
        if (byte >= 0x40 && byte <= 0x7E) state_ = State::text;
        continue;
      case State::text:
        break;
    }
    if (byte == 0x1B) {
      state_ = State::escape;
    } else if (byte == '\r') {
      column_ = 0;
    } else if (byte == '\n') {
      ++row_;
    } else {
      rows_ = std::max(rows_, row_ + 1);
      if (++column_ == width_) {
        column_ = 0;
        ++row_;
      }
    }
  }
}

}  // namespace output
