// The pictures of the sets: the cell sheet, big text on it, the review page and the gallery.
#include <gtest/gtest.h>

#include <string>

#include "fontkit/big_text.h"
#include "fontkit/cell_sheet.h"
#include "fontkit/gallery.h"
#include "fontkit/review_sheet.h"
#include "support/set_shape.h"

namespace {

// Set 3 of the test fonts (letters "A031" four wide, spacing 1) drawing "!" and "#" too.
fontkit::FontSource withTwoExtras() {
  return fontkit::parseFontSource(testsupport::fontText({.setNumber = 3}) +
                                      "\nglyph ! 1\n|!|\n|!|\n|.|\n\nglyph # 2\n|##|\n|##|\n|##|\n",
                                  "03-test.txt");
}

TEST(CellSheetTest, WritesAColourSequenceWhereTheColourChanges) {
  fontkit::CellSheet sheet;
  sheet.put(0, 0, "ab", fontkit::kYellow);
  sheet.put(0, 2, "c");
  sheet.put(0, 5, "  ");
  fontkit::CellSheet inner;
  inner.put(0, 0, "\xdb");
  inner.put(0, 1, " ", 0x17);  // a blank on a blue ground shows
  sheet.place(2, 1, inner);
  EXPECT_EQ(sheet.height(), 3);
  EXPECT_EQ(sheet.width(), 3);
  EXPECT_EQ(sheet.ansi(),
            "\x1b[0;1;33;40mab\x1b[0;37;40mc\r\n"
            "\r\n"
            "\x1b[0;37;40m \xdb\x1b[0;37;44m \r\n"
            "\x1b[0m");
  EXPECT_EQ(sheet.utf8(), "abc\n\n █ \n");
}

TEST(BigTextTest, PlacesGlyphsByTheirAdvanceAndTheSpacing) {
  const fontkit::FontSource source = withTwoExtras();
  fontkit::CellSheet sheet;
  // "?" is not drawn by the set: the blank glyph stands for it, as in the program.
  EXPECT_EQ(fontkit::drawBigText(sheet, 1, 2, source, "A!B?"), 16);
  EXPECT_EQ(sheet.utf8(), "\n  A031 ! B031\n  A032 ! B032\n  A033 . B033\n");
  EXPECT_EQ(fontkit::bigTextWidth(source, "A!B?"), 16);
}

TEST(BigTextTest, BreaksLinesBetweenWordsAndInsideAWordTooWide) {
  const fontkit::FontSource source = withTwoExtras();
  fontkit::CellSheet sheet;
  EXPECT_EQ(fontkit::drawBigParagraph(sheet, 0, 0, source, "AB CD EFGH", 14), 16);
  const std::string text = sheet.utf8();
  EXPECT_TRUE(text.starts_with("A031 B031\nA032 B032\nA033 B033\n\nC031 D031\n")) << text;
  EXPECT_NE(text.find("\nE031 F031 G031\n"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("\nH033\n")) << text;
}

TEST(ReviewSheetTest, NamesTheSetItsRoomAndWhatIsNotDrawnYet) {
  const fontkit::FontSource source = withTwoExtras();
  const std::string text = fontkit::reviewSheet({3, &source}).utf8();
  EXPECT_TRUE(text.starts_with("Set 3  Test 3  (3 rows by 4 columns)  ")) << text;
  EXPECT_NE(text.find("/537 bytes\n"), std::string::npos);
  EXPECT_NE(text.find("\nNot drawn yet, shown as the blank glyph: 0 1 2 3 4 5 6 7 8 9 . , ? ' \" - "
                      "+ = : ; / ( ) & @ * %\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\nNo lower case yet: a-z are shown as the capitals\n"), std::string::npos);
  // "Hello World": its lower case as the capitals.
  EXPECT_NE(text.find("\nH031 E031 L031 L031 O031      W031 O031 R031 L031 D031\n"),
            std::string::npos);
}

TEST(GalleryTest, ShowsTheExtraGlyphsUnderTheSample) {
  const fontkit::FontSource source = withTwoExtras();
  const std::string entry = fontkit::galleryEntry(source, 3, 500);
  EXPECT_NE(entry.find("\n  ! ##\n  ! ##\n  . ##\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\n  Digits and punctuation not drawn yet: 0 1 2"), std::string::npos);

  const fontkit::FontSource plain = testsupport::testSource({.setNumber = 4});
  const std::string sheet = fontkit::contactSheet({{3, &source}, {4, &plain}}).utf8();
  EXPECT_NE(sheet.find("\n3  Test 3  (3 by 4)" + std::string(54, ' ') + "4  Test 4  (3 by 4)\n"),
            std::string::npos)
      << sheet;
}

}  // namespace
