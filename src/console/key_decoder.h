// Turns the bytes a terminal sends into PC keystrokes. Pure: no clock and no I/O, so the
// caller decides when "no more bytes came within the Esc delay" and calls expire().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

namespace console {

class KeyDecoder {
 public:
  // Longest escape sequence kept; a longer one is swallowed up to its final byte.
  static constexpr std::size_t kMaxSequence = 32;

  // The terminal's own Backspace (terminfo kbs) when it is something other than ^H or ^?.
  void setBackspace(std::string_view sequence);

  // Bytes may be split anywhere. A CR directly followed by LF within one feed is one Enter
  // (one keypress of a terminal that sends CR LF); an LF on its own is Enter too.
  std::vector<Key> feed(std::string_view bytes);

  // True while bytes wait for the rest of a sequence (a lone Esc included).
  bool pending() const { return state_ != State::ground && state_ != State::paste; }

  // Between the terminal's paste start (CSI 200 ~) and its end (CSI 201 ~): the bytes are
  // pasted text, given as pasted characters (printable ones only, UTF-8 decoded), never keys.
  bool pasting() const { return state_ == State::paste; }
  // A paste whose end never came: what was held of it goes out, and bytes are keys again.
  std::vector<Key> endPaste();

  // No more bytes came: a lone Esc is Esc, Esc [ is Esc then '[', Esc O is Alt-O;
  // anything else incomplete is dropped.
  std::vector<Key> expire();

 private:
  enum class State { ground, escape, csi, ss3, linuxFunction, discard, utf8, paste };

  void step(std::uint8_t byte, std::vector<Key>& out);
  void ground(std::uint8_t byte, std::vector<Key>& out);
  void escape(std::uint8_t byte, std::vector<Key>& out);
  void csi(std::uint8_t byte, std::vector<Key>& out);
  void ss3(std::uint8_t byte, std::vector<Key>& out);
  void utf8(std::uint8_t byte, std::vector<Key>& out);
  bool beginUtf8(std::uint8_t byte);
  void paste(std::uint8_t byte, std::vector<Key>& out);
  void pasteContent(std::uint8_t byte, std::vector<Key>& out);
  void finishCsi(std::uint8_t final, std::vector<Key>& out);
  void finishSs3(std::uint8_t final, std::vector<Key>& out);
  bool isBackspaceSequence(std::uint8_t final) const;
  void collect(std::uint8_t byte);

  State state_ = State::ground;
  std::string sequence_;  // the escape sequence so far, Esc included
  bool afterCr_ = false;
  char32_t utf8Value_ = 0;
  int utf8Left_ = 0;
  std::uint8_t utf8Low_ = 0x80;  // bounds of the next continuation byte
  std::uint8_t utf8High_ = 0xBF;
  std::size_t pasteEndMatched_ = 0;  // bytes of the paste's end seen so far
  std::string backspace_;
};

}  // namespace console
