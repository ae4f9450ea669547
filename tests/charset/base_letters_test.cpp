// The one table of letters with diacritics and their base letters.
#include "charset/base_letters.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "console/cp437.h"

namespace {

TEST(BaseLettersTest, EachLetterHasItsBase) {
  const struct {
    char32_t letter;
    const char* base;
  } cases[] = {
      {U'é', "e"},
      {U'Ö', "O"},
      {U'ñ', "n"},
      {U'ç', "c"},
      {U'å', "a"},
      {U'ø', "o"},
      {U'Ø', "O"},
      {U'ł', "l"},
      {U'Ł', "L"},
      {U'æ', "ae"},
      {U'Æ', "AE"},
      {U'œ', "oe"},
      {U'Œ', "OE"},
      {U'ß', "ss"},
      {U'þ', "th"},
      {U'Ð', "D"},
      {U'ÿ', "y"},
      {U'Ÿ', "Y"},
      {U'İ', "I"},
      {U'ı', "i"},
      {U'ĳ', "ij"},
      {U'ĸ', "k"},
      {U'ŉ', "n"},
      {U'ſ', "s"},
      {U'Ž', "Z"},
      {U'ž', "z"},
      {U'Ā', "A"},
      {U'ő', "o"},
      {U'Ű', "U"},
      {U'ğ', "g"},
      // No letters, or outside the two blocks.
      {U'×', ""},
      {U'÷', ""},
      {U'¿', ""},
      {U'£', ""},
      {U'a', ""},
      {U'ƀ', ""},
      {U'☃', ""},
      {U'ё', ""},
      {0, ""},
  };
  for (const auto& c : cases) {
    std::string name;
    console::appendUtf8(name, c.letter);
    EXPECT_EQ(charset::baseLetters(c.letter), c.base) << name;
  }
}

// Every letter of the two blocks has a base of ASCII letters; in Latin-1 the capitals (up to
// Þ) have capitals, the small letters (from ß) small ones. The two signs have none.
TEST(BaseLettersTest, TheBlocksAreWhole) {
  for (char32_t letter = 0xC0; letter < 0x180; ++letter) {
    SCOPED_TRACE(static_cast<unsigned>(letter));
    const std::string_view base = charset::baseLetters(letter);
    if (letter == 0xD7 || letter == 0xF7) {
      EXPECT_EQ(base, "");
      continue;
    }
    ASSERT_FALSE(base.empty());
    for (char ch : base) EXPECT_NE(std::isalpha(static_cast<unsigned char>(ch)), 0);
    if (letter < 0x100) {
      EXPECT_EQ(std::islower(static_cast<unsigned char>(base[0])) != 0, letter >= 0xDF);
    }
  }
}

TEST(BaseLettersTest, CodePage437TextTakesItsBaseLetters) {
  // "Straße Ærφ £" in code page 437: φ and £ are no Latin letters.
  EXPECT_EQ(charset::withBaseLetters("Stra\xE1"
                                     "e \x92r\xED \x9C"),
            "Strasse AEr\xED \x9C");
  EXPECT_EQ(charset::withBaseLetters("\x82\x81\x94\xA4"), "euon");
  EXPECT_EQ(charset::baseLettersOfCodePage437('e'), "");
}

}  // namespace
