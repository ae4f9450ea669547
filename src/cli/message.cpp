/*
 * Makes text fit to print on a terminal and writes it as one line to standard error. The text is
 * consumed from the front, one character or one bad byte at a time, and each step appends either
 * an escape or the bytes themselves.
 */
#include "cli/message.h"

#include <cstdio>

namespace cli {
namespace {

void appendHex(std::string& out, unsigned char byte) {
  constexpr const char* kDigits = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xF];
}

// The length of the UTF-8 character at the start of the text, or 0 when it is none.
std::size_t characterLength(std::string_view text) {
  // Reads the first byte unchecked, so the text must not be empty; the loop in escapeControls sees
  // to that.
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = (lead >> 5) == 0x6    ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  // A character cut off by the end of the text counts as none, and its bytes are then escaped one
  // by one.
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

std::string escapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    std::size_t taken = 1;
    if (byte == 0x1B) {
      out += "\\e";
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      appendHex(out, byte);
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
    } else if (const std::size_t length = characterLength(text); length == 0) {
      appendHex(out, byte);
    } else if (byte == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
      // U+0080-U+009F, the C1 controls, CSI among them.
      appendHex(out, byte);
      // The second byte exists, because characterLength has already found a whole character.
      // U+009B, the bytes C2 9B, comes out as \xc2\x9b.
      appendHex(out, static_cast<unsigned char>(text[1]));
      taken = 2;
    } else {
      out += text.substr(0, length);
      taken = length;
    }
    text.remove_prefix(taken);
  }
  return out;
}

void complain(std::string_view message) {
  const std::string line = "kaligron: " + escapeControls(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace cli
