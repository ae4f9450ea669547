// The reader over good fonts in each of their forms and over each kind of damaged font.
#include "figfont/font_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figfont/font_error.h"
#include "figfont/font_fixture.h"

namespace {

using figfont::FontError;
using figfont::readFont;
using figfont_test::FontText;

TEST(FontReader, ReadsTheHeaderTheCommentsAndEveryCharacter) {
  FontText text;
  text.header = "flf2a$ 2 1 6 15 2 1 16271 3";
  text.comments = {"first comment", ""};
  // Hexadecimal, negative and octal codes: 256, -5 and 127. None is among the required characters,
  // so each adds a glyph.
  text.tags = {"0x100 NAMED IN HEX", "-0x5", "0177 octal"};
  const figfont::Font font = readFont(text.bytes());
  EXPECT_EQ(font.kind, figfont::FontKind::flf);
  EXPECT_EQ(font.hardblank, U'$');
  EXPECT_EQ(font.height, 2);
  EXPECT_EQ(font.baseline, 1);
  EXPECT_EQ(font.maxLength, 6);
  EXPECT_EQ(font.oldLayout, 15);
  EXPECT_EQ(font.printDirection, 1);
  EXPECT_EQ(font.fullLayout, 16271);
  EXPECT_EQ(font.codetagCount, 3);
  EXPECT_EQ(font.comments, (std::vector<std::string>{"first comment", ""}));
  // The 102 required characters and the 3 tagged ones.
  EXPECT_EQ(font.glyphs.size(), 105u);
  ASSERT_NE(font.find('A'), nullptr);
  EXPECT_EQ(font.find('A')->rows(), (std::vector<std::u32string>{U"A|", U"-A"}));
  ASSERT_NE(font.find(0x100), nullptr);
  ASSERT_NE(font.find(-5), nullptr);
  ASSERT_NE(font.find(0177), nullptr);
  // Code 223 is outside ASCII, so defaultRow draws it as "x|" and "-x", two columns wide.
  EXPECT_EQ(font.find(223)->width(), 2u);
}

// Five numbers are the least a header may have. The three optional fields stay unset instead of
// becoming 0, since 0 is a value a header can give. Old layout -1 means full width, which as a
// layout is 0.
TEST(FontReader, OptionalHeaderFieldsMayBeMissing) {
  FontText text;
  text.header = "flf2a$ 2 1 6 -1 0";
  const figfont::Font font = readFont(text.bytes());
  EXPECT_FALSE(font.printDirection);
  EXPECT_FALSE(font.fullLayout);
  EXPECT_FALSE(font.codetagCount);
  EXPECT_EQ(figfont::defaultLayout(font), 0);
}

// The font with LF line ends is the standard the others are compared with. A lone CR must end a
// line too, and CR LF must not count as two ends, which would put an empty row after each real
// one.
TEST(FontReader, EveryLineEndAndAByteOrderMarkReadTheSame) {
  FontText text;
  const figfont::Font plain = readFont(text.bytes());
  for (const std::string ending : {"\r\n", "\r"}) {
    SCOPED_TRACE(ending == "\r" ? "CR" : "CR LF");
    FontText other;
    other.lineEnd = ending;
    const figfont::Font font = readFont(other.bytes());
    EXPECT_EQ(font.glyphs.size(), plain.glyphs.size());
    EXPECT_EQ(font.find('Q')->rows(), plain.find('Q')->rows());
  }
  // The three bytes of the UTF-8 mark stand before "flf2a", so the reader must drop them before it
  // looks for the signature.
  const figfont::Font marked = readFont("\xEF\xBB\xBF" + text.bytes());
  EXPECT_EQ(marked.find('Q')->rows(), plain.find('Q')->rows());
}

// The endmark is whatever character ends the row once trailing blanks are gone, here '#' and not
// '@'. "EE##  " gives "EE", while "E ##" keeps the blank before its endmarks and gives "E ", so
// both rows stay two wide.
TEST(FontReader, EndmarksGoWhateverTheirCharacterAndTrailingBlanks) {
  FontText text;
  text.row = [](std::int32_t code, int row) {
    if (code == 'E') return std::string(row == 0 ? "EE##  " : "E ##");
    return FontText::defaultRow(code, row);
  };
  const figfont::Font font = readFont(text.bytes());
  EXPECT_EQ(font.find('E')->rows(), (std::vector<std::u32string>{U"EE", U"E "}));
}

// The 2000 tags all carry code 65 with the same drawing, so the test shows that they replace the
// required 'A' and that the glyph count stays at 102.
TEST(FontReader, ALaterCharacterOfTheSameCodeReplacesTheEarlierAndTakesNoMoreRoom) {
  FontText text;
  for (int i = 0; i < 2000; ++i) text.tags.push_back("65");
  text.tagRow = [](int row) { return std::string(row == 0 ? "a1@" : "a2@@"); };
  const figfont::Font font = readFont(text.bytes());
  EXPECT_EQ(font.glyphs.size(), 102u);
  EXPECT_EQ(font.find('A')->rows().front(), U"a1");
}

TEST(FontReader, OlderFontsWithoutTheGermanCharactersAreRead) {
  FontText text;
  // The 95 characters from the blank to '~' without the seven German ones; the file ends exactly
  // after the last of them.
  text.required = 95;
  const figfont::Font font = readFont(text.bytes());
  EXPECT_EQ(font.find(196), nullptr);
  EXPECT_NE(font.find('~'), nullptr);
}

// The tlf hardblank is one character of three bytes, so its header can be split only after
// decoding.
TEST(FontReader, ATlfFontIsUtf8AndAnFlfThatIsNotIsLatin1) {
  FontText tlf;
  tlf.header = "tlf2a\xE2\x96\x91 2 1 6 0 0";
  tlf.row = [](std::int32_t code, int row) {
    return code == 'B' ? std::string(row == 0 ? "\xE2\x96\x88\xE2\x96\x91@" : "\xE2\x96\x80 @")
                       : FontText::defaultRow(code, row);
  };
  const figfont::Font utf8 = readFont(tlf.bytes());
  EXPECT_EQ(utf8.hardblank, U'\u2591');
  EXPECT_EQ(utf8.find('B')->rows().front(), U"\u2588\u2591");
  FontText latin1;
  latin1.row = [](std::int32_t code, int row) {
    // 0xC4 opens a two-byte UTF-8 sequence, but a second 0xC4 cannot continue it. The text is
    // therefore not UTF-8, and each byte becomes the character of the same number.
    return code == 196 ? std::string("\xC4\xC4@") : FontText::defaultRow(code, row);
  };
  const figfont::Font font = readFont(latin1.bytes());
  EXPECT_EQ(font.encoding, figfont::TextEncoding::latin1);
  EXPECT_EQ(font.find(196)->rows().front(), U"\u00C4\u00C4");
}

// A font the reader must refuse, the line its error must name, counted from 1, and a part of the
// message.
struct BadFont {
  const char* name;
  std::string bytes;
  int line;
  const char* says;
};

std::vector<BadFont> badFonts() {
  std::vector<BadFont> rows;
  const auto with = [](auto change) {
    FontText text;
    change(text);
    return text.bytes();
  };
  rows.push_back({"not a font", "hello\nworld\n", 1, "not a FIGfont"});
  rows.push_back({"empty file", "", 1, "not a FIGfont"});
  rows.push_back({"height 0", with([](FontText& t) { t.header = "flf2a$ 0 1 6 0 0"; }), 1,
                  "height 0 is out of range"});
  // The number fits a 32-bit integer, so only a range check can stop it, not a failure to parse.
  rows.push_back({"absurd height",
                  with([](FontText& t) { t.header = "flf2a$ 2000000000 1 6 0 0"; }), 1,
                  "height 2000000000 is out of range"});
  rows.push_back({"header cut short", with([](FontText& t) { t.header = "flf2a$ 2 1 6"; }), 1,
                  "the header lacks its old layout"});
  rows.push_back({"print direction 2", with([](FontText& t) { t.header = "flf2a$ 2 1 6 0 0 2"; }),
                  1, "print direction 2"});
  rows.push_back({"full layout past 32767",
                  with([](FontText& t) { t.header = "flf2a$ 2 1 6 0 0 0 40000"; }), 1,
                  "full layout 40000"});
  // The file is nothing but its header, so none of the promised comment lines exist. The error
  // names the header's line, where the count stands.
  rows.push_back({"comment count past the end", with([](FontText& t) {
                    t.header = "flf2a$ 2 1 6 0 99999999";
                    t.required = 0;
                  }),
                  1, "comment lines, but the file ends after 0"});
  // Line 2 is the first row of the blank; the row of '!' without its endmark is line 4.
  rows.push_back({"missing endmark", with([](FontText& t) {
                    t.row = [](std::int32_t code, int row) {
                      return code == '!' && row == 0 ? std::string()
                                                     : FontText::defaultRow(code, row);
                    };
                  }),
                  4, "has no endmark"});
  rows.push_back({"inconsistent endmarks", with([](FontText& t) {
                    t.row = [](std::int32_t code, int row) {
                      return code == '"' && row == 1 ? std::string("---@@")
                                                     : FontText::defaultRow(code, row);
                    };
                  }),
                  7, "inconsistent endmarks: character 34"});
  rows.push_back({"line wider than the header says", with([](FontText& t) {
                    t.row = [](std::int32_t code, int row) {
                      return code == '#' && row == 0 ? std::string(200, '#') + "@"
                                                     : FontText::defaultRow(code, row);
                    };
                  }),
                  8, "columns wide, more than the header's maximum of 6"});
  // Six lines are the header, two whole characters and the first row of the third, code 34.
  rows.push_back({"truncated inside a character", with([](FontText& t) { t.cutAfterLines = 6; }), 6,
                  "the file ends inside character 34"});
  // 50 characters of two rows and the header make 101 lines. The end falls between characters, and
  // below the 95 that an older font may stop at.
  rows.push_back({"truncated before the required characters",
                  with([](FontText& t) { t.required = 50; }), 101, "after 50 of the 102"});
  rows.push_back({"code -1", with([](FontText& t) { t.tags = {"-1 forbidden"}; }), 206,
                  "character code -1 is not allowed"});
  // The value needs 33 bits, so a reader that cut it to 32 would see -1 and complain of the wrong
  // thing.
  rows.push_back({"code out of range", with([](FontText& t) { t.tags = {"0x1FFFFFFFF"}; }), 206,
                  "out of range"});
  rows.push_back({"code tag missing", with([](FontText& t) { t.tags = {"not a number"}; }), 206,
                  "a code tag"});
  // 0xC3 needs a continuation byte and '(' is none. The same bytes in an flf would make the font
  // Latin-1, but a tlf has no such way out.
  rows.push_back({"invalid UTF-8 in a tlf", with([](FontText& t) {
                    t.header = "tlf2a$ 2 1 6 0 0";
                    t.row = [](std::int32_t code, int row) {
                      return code == '$' && row == 1 ? std::string("\xC3(@@")
                                                     : FontText::defaultRow(code, row);
                    };
                  }),
                  11, "not valid UTF-8"});
  return rows;
}

// The line and the text are checked separately, since a right message on a wrong line would
// mislead whoever mends the font. A font that is read by mistake is recorded as a failure and the
// loop goes on.
TEST(FontReader, EachDamagedFontIsRefusedNamingItsLine) {
  for (const BadFont& bad : badFonts()) {
    SCOPED_TRACE(bad.name);
    try {
      readFont(bad.bytes);
      ADD_FAILURE() << "read without complaint";
    } catch (const FontError& error) {
      EXPECT_EQ(error.line(), bad.line) << error.what();
      EXPECT_NE(std::string(error.what()).find(bad.says), std::string::npos) << error.what();
    }
  }
}

}  // namespace
