/*
 * Tests card positions on the map. SerializeCardPlaces writes a CP1251 section of numbered lines
 * x;y;name, ParseCardPlaces reads them back, and a card-places edit is one undoable step that
 * creates Карта.ini and removes it again.
 */
#include "editor/map/card_places.h"

#include <gtest/gtest.h>

#include "gamedata/cp1251.h"
#include "tests/editor/map/story_map_fixture.h"

namespace editor {
namespace {

TEST(CardPlacesTest, PlacesSurviveTheFileWithAnyName) {
  // The name a=b;c holds both separators yet survives, because the name is the last field, after x
  // and y. Lines are numbered from 1, and the ASCII name comes first.
  const CardPlaces places = {{"Начало", {10, -20}}, {"a=b;c", {300, 40}}};
  const std::string bytes = SerializeCardPlaces(places);
  EXPECT_EQ(gamedata::Cp1251ToUtf8(bytes), "[Карточки]\r\n1=300;40;a=b;c\r\n2=10;-20;Начало\r\n");
  EXPECT_EQ(ParseCardPlaces(bytes), places);
}

TEST(CardPlacesTest, MalformedLinesAreSkipped) {
  // Skipped lines are a non-number x, a line with only two fields, an x of 99999999999 that does
  // not fit, and a line with no =. The valid lines around them still count.
  const std::string text =
      "[Карточки]\r\n1=1;2;Лес\r\n2=x;2;Река\r\n3=5;6\r\n4=99999999999;1;Дом\r\nмусор\r\n"
      "5=7;8;Поле\r\n";
  const CardPlaces places = ParseCardPlaces(gamedata::Utf8ToCp1251(text));
  EXPECT_EQ(places, (CardPlaces{{"Лес", {1, 2}}, {"Поле", {7, 8}}}));
}

class CardPlacesCommandTest : public editor_testing::StoryMapTest {};

TEST_F(CardPlacesCommandTest, PlacingCardsIsOneUndoableEdit) {
  ASSERT_TRUE(workspace
                  ->Run(MakeCardPlacesEdit(project(), {{"Лес", {12, 34}}},
                                              QStringLiteral("Перемещение карточки")))
                  .ok());
  EXPECT_EQ(LoadCardPlaces(project().game_folder()), (CardPlaces{{"Лес", {12, 34}}}));
  workspace->undo_stack().undo();
  // Undo removes Карта.ini, since the project had none before the edit.
  EXPECT_FALSE(std::filesystem::exists(GamePath("Карта.ini")));
  EXPECT_TRUE(LoadCardPlaces(project().game_folder()).empty());
  workspace->undo_stack().redo();
  EXPECT_EQ(LoadCardPlaces(project().game_folder()).size(), 1u);
}

TEST_F(CardPlacesCommandTest, AFileThatIsNoRegularFileIsNoPlaces) {
  // A folder named Карта.ini reads as no places rather than as an error.
  std::filesystem::create_directory(GamePath("Карта.ini"));
  EXPECT_TRUE(LoadCardPlaces(project().game_folder()).empty());
}

}  // namespace
}  // namespace editor
