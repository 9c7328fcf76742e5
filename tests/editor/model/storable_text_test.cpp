/*
 * Checks how typed text is turned into what Windows-1251 game files can hold. IsStorableText tells
 * whether text needs no change. StorableText turns every line break into one blank and drops
 * characters the encoding lacks.
 */
#include "editor/model/storable_text.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

TEST(StorableText, KeepsWhatWindows1251Holds) {
  const QString text = QStringLiteral("Ёжик «в тумане» — №5… ёлка, ї? ¶ § €");
  EXPECT_TRUE(IsStorableText(text));
  EXPECT_EQ(StorableText(text), text);
}

TEST(StorableText, TurnsEachLineBreakIntoOneBlank) {
  struct Case {
    QString typed;
    QString stored;
  };
  const Case cases[] = {
      {QStringLiteral("раз\nдва"), QStringLiteral("раз два")},
      {QStringLiteral("раз\r\nдва"), QStringLiteral("раз два")},
      {QStringLiteral("раз\r\rдва"), QStringLiteral("раз  два")},
      {QStringLiteral("раз") + QChar(0x2029) + QStringLiteral("два"), QStringLiteral("раз два")},
      {QStringLiteral("\n"), QStringLiteral(" ")},
      {QStringLiteral("раз\r"), QStringLiteral("раз ")},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(IsStorableText(c.typed));
    EXPECT_EQ(StorableText(c.typed), c.stored);
  }
}

TEST(StorableText, LeavesOutWhatTheFormatCannotHold) {
  const QString typed =
      QStringLiteral("Дом ") + QString::fromUtf8("\xF0\x9F\x8F\xA0") + QStringLiteral(" и 中 café");
  EXPECT_FALSE(IsStorableText(typed));
  // The emoji is dropped whole, leaving its two surrounding blanks side by side; "中" and "é" are
  // dropped too.
  EXPECT_EQ(StorableText(typed), QStringLiteral("Дом  и  caf"));
  EXPECT_TRUE(IsStorableText(StorableText(typed)));
}

}  // namespace
}  // namespace editor
