#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

Key ch(std::uint8_t c) {
  return Key::character(c);
}
Key ext(std::uint8_t s) {
  return Key::extended(s);
}
Key pasted(std::uint8_t c) {
  return Key::pastedCharacter(c);
}

std::string describe(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& key : keys) {
    out += key.isExtended() ? "ext " + std::to_string(key.scan)
           : key.pasted     ? "pasted " + std::to_string(key.code)
                            : "ch " + std::to_string(key.code);
    out += "; ";
  }
  return out;
}

// Feeds the bytes in one piece or byte by byte, then lets the Esc delay pass.
std::vector<Key> decode(const std::string& bytes, bool byteByByte = false) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  auto append = [&keys](const std::vector<Key>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
  };
  if (byteByByte) {
    for (char c : bytes) append(decoder.feed(std::string(1, c)));
  } else {
    append(decoder.feed(bytes));
  }
  append(decoder.expire());
  EXPECT_FALSE(decoder.pending());
  return keys;
}

struct Row {
  const char* name;
  std::string bytes;
  std::vector<Key> keys;
};

const std::vector<Row> kRows = {
    // Ordinary keys and the control keys the program acts on.
    {"letter", "a", {ch('a')}},
    {"text", "Hi!", {ch('H'), ch('i'), ch('!')}},
    {"CR is Enter", "\r", {ch(13)}},
    {"LF alone is Enter", "\n", {ch(13)}},
    {"CR LF from one keypress is one Enter", "\r\n", {ch(13)}},
    {"CR CR is two Enters", "\r\r", {ch(13), ch(13)}},
    {"LF LF is two Enters", "\n\n", {ch(13), ch(13)}},
    {"keypad Enter", "\033OM", {ch(13)}},
    // The keypad in application mode gives the characters it is labelled with.
    {"keypad * (application)", "\033Oj", {ch('*')}},
    {"keypad 1 (application)", "\033Oq", {ch('1')}},
    {"keypad 9 (application)", "\033Oy", {ch('9')}},
    {"keypad = (application)", "\033OX", {ch('=')}},
    {"DEL is Backspace", "\x7f", {ch(8)}},
    {"BS is Backspace", "\b", {ch(8)}},
    {"Tab", "\t", {ch(9)}},
    {"Ctrl-C arrives as a key", "\x03", {ch(3)}},
    {"Ctrl-P", "\x10", {ch(16)}},
    {"NUL is dropped", std::string("a\0b", 3), {ch('a'), ch('b')}},
    // Cursor keys, normal (CSI) and application (SS3) mode.
    {"CSI A", "\033[A", {ext(scan::up)}},
    {"CSI B", "\033[B", {ext(scan::down)}},
    {"CSI C", "\033[C", {ext(scan::right)}},
    {"CSI D", "\033[D", {ext(scan::left)}},
    {"CSI H", "\033[H", {ext(scan::home)}},
    {"CSI F", "\033[F", {ext(scan::end)}},
    {"SS3 A", "\033OA", {ext(scan::up)}},
    {"SS3 B", "\033OB", {ext(scan::down)}},
    {"SS3 C", "\033OC", {ext(scan::right)}},
    {"SS3 D", "\033OD", {ext(scan::left)}},
    {"SS3 H", "\033OH", {ext(scan::home)}},
    {"SS3 F", "\033OF", {ext(scan::end)}},
    // Editing keys: VT220 (xterm, tmux, screen, linux) and rxvt Home/End.
    {"CSI 1~ Home", "\033[1~", {ext(scan::home)}},
    {"CSI 2~ Ins", "\033[2~", {ext(scan::ins)}},
    {"CSI 3~ Del", "\033[3~", {ext(scan::del)}},
    {"CSI 4~ End", "\033[4~", {ext(scan::end)}},
    {"CSI 5~ PgUp", "\033[5~", {ext(scan::pgUp)}},
    {"CSI 6~ PgDn", "\033[6~", {ext(scan::pgDn)}},
    {"CSI 7~ Home (rxvt)", "\033[7~", {ext(scan::home)}},
    {"CSI 8~ End (rxvt)", "\033[8~", {ext(scan::end)}},
    // Function keys.
    {"SS3 P F1", "\033OP", {ext(scan::f1)}},
    {"SS3 Q F2", "\033OQ", {ext(scan::f2)}},
    {"SS3 R F3", "\033OR", {ext(scan::f3)}},
    {"SS3 S F4", "\033OS", {ext(scan::f4)}},
    {"CSI 11~ F1", "\033[11~", {ext(scan::f1)}},
    {"CSI 12~ F2", "\033[12~", {ext(scan::f2)}},
    {"CSI 13~ F3", "\033[13~", {ext(scan::f3)}},
    {"CSI 14~ F4", "\033[14~", {ext(scan::f4)}},
    {"CSI 15~ F5", "\033[15~", {ext(scan::f5)}},
    {"CSI 17~ F6", "\033[17~", {ext(scan::f6)}},
    {"CSI 18~ F7", "\033[18~", {ext(scan::f7)}},
    {"CSI 19~ F8", "\033[19~", {ext(scan::f8)}},
    {"CSI 20~ F9", "\033[20~", {ext(scan::f9)}},
    {"CSI 21~ F10", "\033[21~", {ext(scan::f10)}},
    {"CSI 23~ F11", "\033[23~", {ext(scan::f11)}},
    {"CSI 24~ F12", "\033[24~", {ext(scan::f12)}},
    {"linux console F1", "\033[[A", {ext(scan::f1)}},
    {"linux console F2", "\033[[B", {ext(scan::f2)}},
    {"linux console F3", "\033[[C", {ext(scan::f3)}},
    {"linux console F4", "\033[[D", {ext(scan::f4)}},
    {"linux console F5", "\033[[E", {ext(scan::f5)}},
    // Modifiers give the plain key.
    {"Ctrl-Up", "\033[1;5A", {ext(scan::up)}},
    {"Shift-F5", "\033[15;2~", {ext(scan::f5)}},
    {"Ctrl-F1 (xterm)", "\033[1;5P", {ext(scan::f1)}},
    {"Ctrl-F1 (rxvt)", "\033[11^", {ext(scan::f1)}},
    {"Shift-Del (rxvt)", "\033[3$", {ext(scan::del)}},
    {"Alt-Left", "\033[1;3D", {ext(scan::left)}},
    // Alt+key is Esc then the key.
    {"Alt-a", "\033a", {ext(scan::altA)}},
    {"Alt-X either case", "\033X", {ext(scan::altX)}},
    {"Alt-x", "\033x", {ext(scan::altX)}},
    {"Alt-q", "\033q", {ext(scan::altQ)}},
    {"Alt-m", "\033m", {ext(scan::altM)}},
    {"Alt-1", "\0331", {ext(120)}},
    {"Alt-2", "\0332", {ext(121)}},
    {"Alt-3", "\0333", {ext(122)}},
    {"Alt-4", "\0334", {ext(123)}},
    {"Alt-5", "\0335", {ext(124)}},
    {"Alt-6", "\0336", {ext(125)}},
    {"Alt-7", "\0337", {ext(126)}},
    {"Alt-9", "\0339", {ext(128)}},
    {"Alt-0", "\0330", {ext(129)}},
    {"Alt-O after the delay", "\033O", {ext(scan::altO)}},
    {"Alt-[ after the delay", "\033[", {ch(27), ch('[')}},
    // Esc.
    {"Esc alone", "\033", {ch(27)}},
    {"Esc Esc", "\033\033", {ch(27), ch(27)}},
    {"Esc then Enter", "\033\r", {ch(27), ch(13)}},
    {"Esc then a key that is no Alt key", "\033-", {ch(27), ch('-')}},
    {"Esc then a sequence", "\033\033[A", {ch(27), ext(scan::up)}},
    // Unknown sequences are eaten whole.
    {"unknown CSI", "\033[99~x", {ch('x')}},
    {"unknown CSI final", "\033[5zx", {ch('x')}},
    {"unknown SS3", "\033OZx", {ch('x')}},
    {"mouse report", "\033[<0;10;5Mx", {ch('x')}},
    {"private reply", "\033[?1;2cx", {ch('x')}},
    {"keypad 5 (xterm)", "\033[Ex", {ch('x')}},
    {"linux console unknown", "\033[[Zx", {ch('x')}},
    {"a control byte cuts a sequence", "\033[12\ry", {ch(13), ch('y')}},
    {"incomplete sequence dropped after the delay", "\033[1;5", {}},
    {"too long a sequence is swallowed", "\033[" + std::string(100, '1') + "~x", {ch('x')}},
    // Typed characters arrive as UTF-8 and give their CP437 code.
    {"e acute", "\xC3\xA9", {ch(0x82)}},
    {"light shade", "\xE2\x96\x91", {ch(0xB0)}},
    {"not in CP437 is dropped",
     "\xE2\x82\xAC"
     "a",
     {ch('a')}},
    {"four-byte character is dropped",
     "\xF0\x9F\x98\x80"
     "a",
     {ch('a')}},
    {"lone continuation byte dropped",
     "\x80"
     "a",
     {ch('a')}},
    {"invalid lead byte dropped",
     "\xFF\xC0\xC1"
     "a",
     {ch('a')}},
    {"overlong form dropped",
     "\xE0\x80\xA9"
     "a",
     {ch('a')}},
    {"surrogate dropped",
     "\xED\xA0\x80"
     "a",
     {ch('a')}},
    {"cut-off character then ASCII",
     "\xC3"
     "a",
     {ch('a')}},
    {"cut-off character at the end", "\xE2\x96", {}},
    {"Esc then UTF-8", "\033\xC3\xA9", {ch(27), ch(0x82)}},
    // Bracketed paste: the text between its marks is pasted characters, its controls and
    // escape sequences never keys.
    {"a paste holding F10, D and line ends",
     "\033[200~Hi\033[21~D\r\n\t\x7f\033[201~x",
     {pasted('H'), pasted('i'), pasted('['), pasted('2'), pasted('1'), pasted('~'), pasted('D'),
      ch('x')}},
    {"UTF-8 in a paste", "\033[200~\xC3\xA9\033[201~", {pasted(0x82)}},
    {"what looks like the end and is not",
     "\033[200~\033[20x\033[201~",
     {pasted('['), pasted('2'), pasted('0'), pasted('x')}},
    {"an end without a start is no key", "\033[201~a", {ch('a')}},
};

TEST(KeyDecoder, DecodesEachSequenceWholeAndSplitByteByByte) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(describe(decode(row.bytes)), describe(row.keys));
    // CR LF split over two reads are two keypresses, so that row differs when split.
    if (row.bytes == "\r\n") continue;
    EXPECT_EQ(describe(decode(row.bytes, true)), describe(row.keys)) << "fed byte by byte";
  }
}

TEST(KeyDecoder, APasteWhoseEndNeverComesEndsAndKeysAreKeysAgain) {
  KeyDecoder decoder;
  EXPECT_EQ(describe(decoder.feed("\033[200~ab\033[2")), describe({pasted('a'), pasted('b')}));
  EXPECT_TRUE(decoder.pasting());
  EXPECT_FALSE(decoder.pending());  // the Esc delay does not end a paste
  EXPECT_EQ(describe(decoder.endPaste()), describe({pasted('['), pasted('2')}));
  EXPECT_FALSE(decoder.pasting());
  EXPECT_EQ(describe(decoder.feed("c")), describe({ch('c')}));
}

TEST(KeyDecoder, CrAndLfInSeparateReadsAreTwoEnters) {
  EXPECT_EQ(describe(decode("\r\n", true)), describe({ch(13), ch(13)}));
}

TEST(KeyDecoder, EscWaitsForTheDelayButSequencesDoNot) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.feed("\033").empty());
  EXPECT_TRUE(decoder.pending());
  EXPECT_EQ(describe(decoder.feed("[")), "");
  EXPECT_EQ(describe(decoder.feed("A")), describe({ext(scan::up)}));
  EXPECT_FALSE(decoder.pending());
  EXPECT_TRUE(decoder.expire().empty());
}

TEST(KeyDecoder, ExpireEndsASwallowedSequenceSoDigitsCountAgain) {
  KeyDecoder decoder;
  decoder.feed("\033[" + std::string(KeyDecoder::kMaxSequence + 5, '1'));
  EXPECT_TRUE(decoder.pending());
  decoder.expire();
  EXPECT_EQ(describe(decoder.feed("12")), describe({ch('1'), ch('2')}));
}

TEST(KeyDecoder, TheTerminalsOwnBackspace) {
  struct Case {
    const char* name;
    std::string kbs;
    std::string bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"single byte", "\x1f", "\x1f", {ch(8)}},
      {"a sequence", "\033[3;9~", "\033[3;9~", {ch(8)}},
      {"other sequences unchanged", "\033[3;9~", "\033[3~", {ext(scan::del)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder;
    decoder.setBackspace(c.kbs);
    EXPECT_EQ(describe(decoder.feed(c.bytes)), describe(c.keys));
  }
}

TEST(KeyDecoder, EatsEveryByteValueWithoutGrowing) {
  // Every byte pair after every prefix state: no crash, and the decoder settles.
  const std::string prefixes[] = {"",       "\033",    "\033[", "\033O",
                                  "\033[[", "\033[1;", "\xE2",  "\xF0\x9F"};
  for (const std::string& prefix : prefixes) {
    for (int a = 0; a < 256; ++a) {
      KeyDecoder decoder;
      std::string bytes = prefix;
      bytes += static_cast<char>(a);
      for (int b = 0; b < 256; b += 17) bytes += static_cast<char>(b);
      decoder.feed(bytes);
      decoder.expire();
      ASSERT_FALSE(decoder.pending());
      EXPECT_EQ(describe(decoder.feed("z")), describe({ch('z')}));
    }
  }
}

}  // namespace
}  // namespace console
