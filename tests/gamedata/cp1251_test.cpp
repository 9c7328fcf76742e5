/*
 * Tests the conversions between UTF-8 and Windows-1251 and the text helpers built on them:
 * case-insensitive comparison, lowering, and counting characters.
 */
#include "gamedata/cp1251.h"

#include <gtest/gtest.h>

namespace gamedata {
namespace {

// All 256 bytes must come back unchanged after a trip through UTF-8, so no byte is lost or merged
// with another.
TEST(Cp1251, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) {
    all.push_back(static_cast<char>(byte));
  }
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(Cp1251, CyrillicMapsBothWays) {
  EXPECT_EQ(Utf8ToCp1251("Кадры"), "\xCA\xE0\xE4\xF0\xFB");
  EXPECT_EQ(Cp1251ToUtf8("\xB8\xA8\xB9"), "ёЁ№");
}

TEST(Cp1251, UnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1251("a\xE4\xB8\xAD"
                         "b"),
            "a?b");                                      // a CJK character
  EXPECT_EQ(Utf8ToCp1251("x\xF0\x9F\x98\x80y"), "x?y");  // an emoji
  EXPECT_EQ(Utf8ToCp1251("\xC3("), "?(");                // malformed UTF-8
  EXPECT_EQ(Utf8ToCp1251("\xE2\x82"), "??");             // truncated sequence
  EXPECT_EQ(Utf8ToCp1251("\x80z"), "?z");                // a stray continuation byte
}

TEST(Cp1251, CaseFoldingCoversCyrillic) {
  EXPECT_TRUE(Utf8EqualsIgnoreCase("ДЕЙСТВИЯ", "действия"));
  EXPECT_TRUE(Utf8EqualsIgnoreCase("Ёлка Ї", "ёлка ї"));
  EXPECT_TRUE(Utf8EqualsIgnoreCase("Color", "COLOR"));
  EXPECT_TRUE(Utf8EqualsIgnoreCase("AZaz", "azAZ"));  // the alphabet's both ends
  // Only A to Z are lowered; the neighbouring @, [, ` and { stay as they are.
  EXPECT_EQ(Cp1251ToLower("@AZ[`az{"), "@az[`az{");
  EXPECT_FALSE(Utf8EqualsIgnoreCase("ответ1", "ответ2"));
  // ё is not folded into е.
  EXPECT_FALSE(Utf8EqualsIgnoreCase("е", "ё"));
}

TEST(Cp1251, LengthAndPrefixCountCharacters) {
  // Counts characters, not bytes: 11, though each Cyrillic letter takes two bytes in UTF-8.
  EXPECT_EQ(Utf8Length("Привет, мир"), 11u);
  EXPECT_EQ(Utf8Prefix("Привет", 3), "При");
  // A prefix longer than the text yields the whole text.
  EXPECT_EQ(Utf8Prefix("ab", 5), "ab");
}

}  // namespace
}  // namespace gamedata
