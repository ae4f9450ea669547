#include "console/key_decoder.h"

#include <array>
#include <optional>
#include <span>

#include "console/cp437.h"

namespace console {
namespace {

constexpr std::uint8_t kEsc = ascii::esc;

// Bracketed paste: CSI 200 ~ opens the pasted text, CSI 201 ~ closes it.
constexpr int kPasteStart = 200;
constexpr std::string_view kPasteEnd = "\033[201~";

// Alt+letter as the PC keyboard gives it: the scan code of the letter's key.
constexpr std::array<std::uint8_t, 26> kAltLetter = {
    scan::altA, scan::altB, scan::altC, scan::altD, scan::altE, scan::altF, scan::altG,
    scan::altH, scan::altI, scan::altJ, scan::altK, scan::altL, scan::altM, scan::altN,
    scan::altO, scan::altP, scan::altQ, scan::altR, scan::altS, scan::altT, scan::altU,
    scan::altV, scan::altW, scan::altX, scan::altY, scan::altZ};

bool isParameterOrIntermediate(std::uint8_t b) {
  return b >= 0x20 && b <= 0x3F;
}
bool isFinal(std::uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}

std::optional<std::uint8_t> altScan(std::uint8_t b) {
  if (b >= 'a' && b <= 'z') return kAltLetter[b - 'a'];
  if (b >= 'A' && b <= 'Z') return kAltLetter[b - 'A'];
  if (b >= '1' && b <= '9') return static_cast<std::uint8_t>(scan::alt1 + (b - '1'));
  if (b == '0') return static_cast<std::uint8_t>(scan::alt1 + 9);
  return std::nullopt;
}

// One row a key: what the terminal sends, and the key it is.
struct KeyRow {
  int sent;
  std::uint8_t key;
};

std::optional<std::uint8_t> lookUp(std::span<const KeyRow> table, int sent) {
  for (const KeyRow& row : table) {
    if (row.sent == sent) return row.key;
  }
  return std::nullopt;
}

// Arrows, Home, End and F1-F4 as CSI or SS3 finals (xterm normal and application modes).
constexpr KeyRow kCursorKeys[] = {
    {'A', scan::up},
    {'B', scan::down},
    {'C', scan::right},
    {'D', scan::left},
    {'H', scan::home},
    {'F', scan::end},
    {'P', scan::f1},
    {'Q', scan::f2},
    {'R', scan::f3},
    {'S', scan::f4},
    // rxvt: Shift-arrows as CSI a-d, Ctrl-arrows as SS3 a-d.
    {'a', scan::up},
    {'b', scan::down},
    {'c', scan::right},
    {'d', scan::left},
};

// CSI n ~ (VT220 editing keys and function keys; rxvt and the linux console alike).
constexpr KeyRow kTildeKeys[] = {
    {1, scan::home}, {7, scan::home},                                   // 7: rxvt
    {2, scan::ins},  {3, scan::del},  {4, scan::end},  {8, scan::end},  // 8: rxvt
    {5, scan::pgUp}, {6, scan::pgDn}, {11, scan::f1},  {12, scan::f2},  {13, scan::f3},
    {14, scan::f4},  {15, scan::f5},  {17, scan::f6},  {18, scan::f7},  {19, scan::f8},
    {20, scan::f9},  {21, scan::f10}, {23, scan::f11}, {24, scan::f12},
};

// The keypad in application mode (SS3 j-y, X): the character the key is labelled with.
constexpr KeyRow kKeypadCharacters[] = {
    {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'}, {'o', '/'},
    {'X', '='}, {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'},
    {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'},
};

std::optional<std::uint8_t> cursorKey(std::uint8_t final) {
  return lookUp(kCursorKeys, final);
}

std::optional<std::uint8_t> tildeKey(int n) {
  return lookUp(kTildeKeys, n);
}

std::optional<std::uint8_t> keypadCharacter(std::uint8_t final) {
  return lookUp(kKeypadCharacters, final);
}

}  // namespace

void KeyDecoder::setBackspace(std::string_view sequence) {
  backspace_ = std::string(sequence);
}

std::vector<Key> KeyDecoder::feed(std::string_view bytes) {
  std::vector<Key> out;
  afterCr_ = false;
  for (char c : bytes) step(static_cast<std::uint8_t>(c), out);
  return out;
}

std::vector<Key> KeyDecoder::expire() {
  std::vector<Key> out;
  if (state_ == State::escape) {
    out.push_back(Key::character(kEsc));
  } else if (state_ == State::csi && sequence_.size() == 2) {
    out.push_back(Key::character(kEsc));
    out.push_back(Key::character('['));
  } else if (state_ == State::ss3 && sequence_.size() == 2) {
    out.push_back(Key::extended(scan::altO));
  }
  state_ = State::ground;
  sequence_.clear();
  afterCr_ = false;
  return out;
}

void KeyDecoder::step(std::uint8_t byte, std::vector<Key>& out) {
  switch (state_) {
    case State::ground:
      ground(byte, out);
      break;
    case State::escape:
      escape(byte, out);
      break;
    case State::csi:
      csi(byte, out);
      break;
    case State::ss3:
      ss3(byte, out);
      break;
    case State::linuxFunction:
      // The linux console's F1-F5: CSI [ A .. CSI [ E.
      state_ = State::ground;
      sequence_.clear();
      if (byte >= 'A' && byte <= 'E') {
        out.push_back(Key::extended(static_cast<std::uint8_t>(scan::f1 + (byte - 'A'))));
      } else if (byte < 0x20 || byte > 0x7E) {
        ground(byte, out);
      }
      break;
    case State::discard:
      if (isParameterOrIntermediate(byte)) break;
      state_ = State::ground;
      if (!isFinal(byte)) ground(byte, out);
      break;
    case State::utf8:
      utf8(byte, out);
      break;
    case State::paste:
      paste(byte, out);
      break;
  }
}

void KeyDecoder::ground(std::uint8_t byte, std::vector<Key>& out) {
  const bool afterCr = afterCr_;
  afterCr_ = byte == '\r';
  if (byte == kEsc) {
    state_ = State::escape;
    sequence_.assign(1, static_cast<char>(kEsc));
    return;
  }
  if (backspace_.size() == 1 && byte == static_cast<std::uint8_t>(backspace_[0])) {
    out.push_back(Key::character(ascii::backspace));
    return;
  }
  if (byte == '\n' && afterCr) return;
  if (byte == '\r' || byte == '\n') {
    out.push_back(Key::character(ascii::enter));
    return;
  }
  if (byte == 0x7F || byte == 0x08) {
    out.push_back(Key::character(ascii::backspace));
    return;
  }
  if (byte == 0) return;  // Ctrl-@ (and telnet's CR NUL): code 0 would read as an extended key
  if (byte < 0x80) {
    out.push_back(Key::character(byte));
    return;
  }
  if (beginUtf8(byte)) state_ = State::utf8;
}

// A UTF-8 lead byte; the bounds of the first continuation byte rule out overlong forms,
// surrogates and values past U+10FFFF. False for a byte that leads nothing.
bool KeyDecoder::beginUtf8(std::uint8_t byte) {
  utf8Low_ = 0x80;
  utf8High_ = 0xBF;
  if (byte >= 0xC2 && byte <= 0xDF) {
    utf8Left_ = 1;
    utf8Value_ = byte & 0x1F;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    utf8Left_ = 2;
    utf8Value_ = byte & 0x0F;
    if (byte == 0xE0) utf8Low_ = 0xA0;
    if (byte == 0xED) utf8High_ = 0x9F;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    utf8Left_ = 3;
    utf8Value_ = byte & 0x07;
    if (byte == 0xF0) utf8Low_ = 0x90;
    if (byte == 0xF4) utf8High_ = 0x8F;
  } else {
    return false;
  }
  return true;
}

void KeyDecoder::paste(std::uint8_t byte, std::vector<Key>& out) {
  if (byte == static_cast<std::uint8_t>(kPasteEnd[pasteEndMatched_])) {
    if (++pasteEndMatched_ == kPasteEnd.size()) {
      state_ = State::ground;
      pasteEndMatched_ = 0;
      utf8Left_ = 0;
    }
    return;
  }
  // Not the end after all: what looked like it is text.
  for (std::size_t i = 0; i < pasteEndMatched_; ++i) {
    pasteContent(static_cast<std::uint8_t>(kPasteEnd[i]), out);
  }
  pasteEndMatched_ = 0;
  if (byte == kEsc) {
    pasteEndMatched_ = 1;
    return;
  }
  pasteContent(byte, out);
}

void KeyDecoder::pasteContent(std::uint8_t byte, std::vector<Key>& out) {
  if (utf8Left_ > 0) {
    if (byte >= utf8Low_ && byte <= utf8High_) {
      utf8Low_ = 0x80;
      utf8High_ = 0xBF;
      utf8Value_ = (utf8Value_ << 6) | (byte & 0x3F);
      if (--utf8Left_ > 0) return;
      const auto code = unicodeToCp437(utf8Value_);
      if (code && *code >= 0x20) out.push_back(Key::pastedCharacter(*code));
      return;
    }
    utf8Left_ = 0;  // cut short: the byte stands alone
  }
  // Line ends, tabs, Esc and the other controls: pasted text never edits or ends anything.
  if (byte < 0x20 || byte == 0x7F) return;
  if (byte < 0x80) {
    out.push_back(Key::pastedCharacter(byte));
    return;
  }
  if (beginUtf8(byte)) return;
  utf8Left_ = 0;
}

std::vector<Key> KeyDecoder::endPaste() {
  std::vector<Key> out;
  if (state_ != State::paste) return out;
  for (std::size_t i = 0; i < pasteEndMatched_; ++i) {
    pasteContent(static_cast<std::uint8_t>(kPasteEnd[i]), out);
  }
  state_ = State::ground;
  pasteEndMatched_ = 0;
  utf8Left_ = 0;
  return out;
}

void KeyDecoder::utf8(std::uint8_t byte, std::vector<Key>& out) {
  if (byte < utf8Low_ || byte > utf8High_) {
    state_ = State::ground;
    ground(byte, out);
    return;
  }
  utf8Low_ = 0x80;
  utf8High_ = 0xBF;
  utf8Value_ = (utf8Value_ << 6) | (byte & 0x3F);
  if (--utf8Left_ > 0) return;
  state_ = State::ground;
  if (const auto code = unicodeToCp437(utf8Value_)) out.push_back(Key::character(*code));
}

void KeyDecoder::escape(std::uint8_t byte, std::vector<Key>& out) {
  if (byte == '[') {
    state_ = State::csi;
    sequence_ += '[';
    return;
  }
  if (byte == 'O') {
    state_ = State::ss3;
    sequence_ += 'O';
    return;
  }
  if (byte == kEsc) {  // Esc Esc: the first is Esc; the second waits like the first
    out.push_back(Key::character(kEsc));
    return;
  }
  state_ = State::ground;
  sequence_.clear();
  if (const auto alt = altScan(byte)) {
    out.push_back(Key::extended(*alt));
    return;
  }
  // Esc and then some other key that came right after it: both count.
  out.push_back(Key::character(kEsc));
  ground(byte, out);
}

void KeyDecoder::collect(std::uint8_t byte) {
  if (sequence_.size() >= kMaxSequence) {
    state_ = State::discard;
    sequence_.clear();
    return;
  }
  sequence_ += static_cast<char>(byte);
}

void KeyDecoder::csi(std::uint8_t byte, std::vector<Key>& out) {
  if (sequence_.size() == 2 && byte == '[') {
    state_ = State::linuxFunction;
    return;
  }
  // rxvt ends Shift-modified keys with '$', which is otherwise an intermediate byte.
  if (isFinal(byte) || byte == '$') {
    finishCsi(byte, out);
    return;
  }
  if (isParameterOrIntermediate(byte)) {
    collect(byte);
    return;
  }
  // A control byte cut the sequence short: Esc [ alone was Alt-[; anything longer is dropped.
  if (sequence_.size() == 2) {
    out.push_back(Key::character(kEsc));
    out.push_back(Key::character('['));
  }
  state_ = State::ground;
  sequence_.clear();
  ground(byte, out);
}

void KeyDecoder::ss3(std::uint8_t byte, std::vector<Key>& out) {
  if (isFinal(byte)) {
    finishSs3(byte, out);
    return;
  }
  if (isParameterOrIntermediate(byte)) {
    collect(byte);
    return;
  }
  if (sequence_.size() == 2) out.push_back(Key::extended(scan::altO));
  state_ = State::ground;
  sequence_.clear();
  ground(byte, out);
}

bool KeyDecoder::isBackspaceSequence(std::uint8_t final) const {
  return backspace_.size() > 1 && backspace_.size() == sequence_.size() + 1 &&
         backspace_.compare(0, sequence_.size(), sequence_) == 0 &&
         static_cast<std::uint8_t>(backspace_.back()) == final;
}

void KeyDecoder::finishCsi(std::uint8_t final, std::vector<Key>& out) {
  const std::string body = sequence_.substr(2);
  const bool backspace = isBackspaceSequence(final);
  state_ = State::ground;
  sequence_.clear();
  if (backspace) {
    out.push_back(Key::character(ascii::backspace));
    return;
  }
  // Private sequences (mouse reports, replies) and any intermediate byte: not keys.
  for (char c : body) {
    if (!(c >= '0' && c <= '9') && c != ';') return;
  }
  // The first parameter picks the key; modifiers (CSI 1;5A, CSI 15;2~) give the plain key.
  int first = 0;
  for (char c : body) {
    if (c == ';') break;
    if (first < 1000) first = first * 10 + (c - '0');
  }
  if (final == '~' && body == std::to_string(kPasteStart)) {
    state_ = State::paste;
    pasteEndMatched_ = 0;
    utf8Left_ = 0;
    return;
  }
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    if (const auto key = tildeKey(first)) out.push_back(Key::extended(*key));
    return;
  }
  if (final == 'Z') {
    out.push_back(Key::extended(scan::shiftTab));
    return;
  }
  if (const auto key = cursorKey(final)) out.push_back(Key::extended(*key));
}

void KeyDecoder::finishSs3(std::uint8_t final, std::vector<Key>& out) {
  const bool backspace = isBackspaceSequence(final);
  state_ = State::ground;
  sequence_.clear();
  if (backspace) {
    out.push_back(Key::character(ascii::backspace));
    return;
  }
  if (final == 'M') {  // keypad Enter
    out.push_back(Key::character(ascii::enter));
    return;
  }
  if (const auto key = cursorKey(final)) {
    out.push_back(Key::extended(*key));
    return;
  }
  if (const auto ch = keypadCharacter(final)) out.push_back(Key::character(*ch));
}

}  // namespace console
