/*
 * Tests the colour combo box: its fixed list of named colours, the entries and separators built
 * from that list, how SetValue selects or adds an entry for any stored 32-bit colour, and which
 * changes emit colourChosen. The fixture builds the box from a default ColourResolver.
 */
#include "editor/widgets/colour_box.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace editor {
namespace {

class ColourBoxTest : public testing::Test {
 protected:
  gamedata::ColourResolver colours;
  ColourBox box{colours};
};

TEST_F(ColourBoxTest, OffersStandardExtendedAndSystemColours) {
  const auto& offered = ColourBox::OfferedColours();
  // These are 16 standard, 4 extended and 30 system colours, in that order, so offered[15] is the
  // last standard one and offered[19] the last extended one.
  ASSERT_EQ(offered.size(), 16u + 4u + 30u);
  EXPECT_EQ(offered.front().value, 0);
  EXPECT_EQ(offered[15].value, 0xFFFFFF);
  EXPECT_EQ(offered[19].value, 0xA4A0A0);
  int system = 0;
  for (const NamedColour& colour : offered) {
    system += gamedata::IsSystemColour(colour.value) ? 1 : 0;
  }
  EXPECT_EQ(system, 30);
  // Separators part the standard, the extended and the system colours.
  EXPECT_EQ(box.count(), 52);
  EXPECT_FALSE(box.itemData(16).isValid());
  EXPECT_FALSE(box.itemData(21).isValid());
  EXPECT_EQ(box.itemText(17), QStringLiteral("Светло-зелёный"));
  EXPECT_EQ(box.itemText(22), QStringLiteral("Полоса прокрутки"));
  // Each entry shows its colour in a black frame.
  const QImage red =
      box.itemIcon(box.findData(QVariant::fromValue<qint32>(255))).pixmap(16, 12).toImage();
  EXPECT_EQ(red.pixelColor(8, 6), QColor(255, 0, 0));
  EXPECT_EQ(red.pixelColor(0, 0), QColor(0, 0, 0));
  // Both defaults of the format are there.
  EXPECT_GE(box.findData(QVariant::fromValue<qint32>(-16777188)), 0);
  EXPECT_GE(box.findData(QVariant::fromValue<qint32>(-16777211)), 0);
}

TEST_F(ColourBoxTest, EveryOfferedValueRoundTrips) {
  QSignalSpy chosen(&box, &ColourBox::colourChosen);
  // For every offered value, SetValue must find the existing entry, show its name, and never emit
  // colourChosen.
  for (const NamedColour& colour : ColourBox::OfferedColours()) {
    box.SetValue(colour.value);
    EXPECT_EQ(box.value(), colour.value) << colour.name;
    EXPECT_EQ(box.currentText(), QString::fromUtf8(colour.name));
  }
  EXPECT_EQ(chosen.count(), 0);
  box.SetValue(-16777188);
  EXPECT_EQ(box.colour(), QColor(192, 192, 192));
  box.SetValue(255);
  EXPECT_EQ(box.colour(), QColor(255, 0, 0));
}

TEST_F(ColourBoxTest, AStoredColourOutsideTheListIsShownAndKept) {
  const int listed = box.count();
  struct Case {
    std::int32_t value;
    const char* shown;
  };
  // Each value gets a generated name. 0x030201, with red in the lowest byte, reads as (1, 2, 3).
  // -16777191 is -16777216 plus 25, and -16777000 is -16777216 plus 216, hence their numbers.
  const Case cases[] = {
      {0x030201, "Свой цвет (1, 2, 3)"},
      // The new-frame template's colours, named so that they fit.
      {15921906, "Светло-серый"},
      {8305386, "Песочный"},
      {-16777191, "Системный цвет № 25"},
      {-16777000, "Системный цвет № 216"},
      {-2147483000, "Код цвета -2147483000"},
  };
  for (const Case& c : cases) {
    box.SetValue(c.value);
    EXPECT_EQ(box.value(), c.value);
    EXPECT_EQ(box.currentText(), QString::fromUtf8(c.shown));
    EXPECT_EQ(box.count(), listed + 1);  // one entry of its own, replaced each time
  }
  // The last case left -2147483000, which is 0x80000288 as unsigned. Its top byte is not FF, so
  // its lower three bytes give red 0x88, green 0x02 and blue 0x00.
  EXPECT_EQ(box.colour(), QColor(0x88, 0x02, 0x00));
  // Setting a listed value removes the box's extra entry again.
  box.SetValue(0);
  EXPECT_EQ(box.count(), listed);
  EXPECT_EQ(box.value(), 0);
}

TEST_F(ColourBoxTest, OnlyTheAuthorsChoiceIsReported) {
  QSignalSpy chosen(&box, &ColourBox::colourChosen);
  box.SetValue(0x00FFFF);
  EXPECT_EQ(chosen.count(), 0);
  box.setCurrentIndex(box.findData(QVariant::fromValue<qint32>(0xFF0000)));
  // setCurrentIndex alone emits no activated; emitting activated by hand stands for the author
  // picking the entry, and that is what colourChosen reports.
  emit box.activated(box.currentIndex());
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).value<qint32>(), 0xFF0000);
}

}  // namespace
}  // namespace editor
