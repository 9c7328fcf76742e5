/*
 * Checks GameSettings, the points display and background colour read from Настройки.ini, and
 * LoadVariableNames, which reads Переменные.txt. It also checks SavedGame, which writes a save ini
 * with an [игра] section and a [Переменные] section holding one key per value index.
 * SavedGame::Read takes the current state as its second argument, and that argument supplies what
 * a missing save cannot. A failed save reports "Unable to write to" followed by the path, and
 * leaves the file on disk as it was.
 */
#include "gamedata/game_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "gamedata/cp1251.h"
#include "gamedata/game_folder.h"
#include "gamedata/ini_file.h"
#include "tests/support/temp_folder.h"

namespace gamedata {
namespace {

using testing_support::TempFolder;

TEST(GameSettings, MissingFileGivesDefaults) {
  TempFolder dir;
  // No Настройки.ini exists, so every field keeps its default.
  const auto settings = GameSettings::Load(GameFolder(dir.path()));
  EXPECT_EQ(settings.points_caption, "Очки:");
  EXPECT_EQ(settings.points_colour, 0);
  EXPECT_TRUE(settings.points_in_menu);
  EXPECT_TRUE(settings.points_in_frames);
  EXPECT_EQ(settings.background_colour, 0);
}

TEST(GameSettings, ReadsEveryKey) {
  TempFolder dir;
  dir.WriteText("Настройки.ini",
                "[вывод]\r\nочкитекст=Золото:\r\nочкицвет=255\r\nвыводочки=0\r\n"
                "выводочки1=2\r\n[цвет]\r\nцвет фона=65280\r\n");
  const auto settings = GameSettings::Load(GameFolder(dir.path()));
  EXPECT_EQ(settings.points_caption, "Золото:");
  EXPECT_EQ(settings.points_colour, 255);
  EXPECT_FALSE(settings.points_in_menu);
  // выводочки1=2 reads as false, just like выводочки=0, so a flag is not simply true whenever it
  // is non-zero.
  EXPECT_FALSE(settings.points_in_frames);
  EXPECT_EQ(settings.background_colour, 65280);
}

TEST(VariableNames, MissingListIsEmpty) {
  TempFolder dir;
  EXPECT_TRUE(LoadVariableNames(GameFolder(dir.path())).empty());
  dir.WriteLines("Переменные.txt", {"Деньги", "сила"});
  EXPECT_EQ(LoadVariableNames(GameFolder(dir.path())),
            (std::vector<std::string>{"Деньги", "сила"}));
  // The optional count keeps only that many names from the start of the list: 1 keeps "Деньги".
  EXPECT_EQ(LoadVariableNames(GameFolder(dir.path()), 1), (std::vector<std::string>{"Деньги"}));
}

// Only value indexes 0 and 100 are set, so the writer must fill indexes 1 to 99 itself.
SavedGame SampleSave() {
  SavedGame save;
  save.frame = 2;
  save.points = -3;
  save.music_path = "Кадры\\Глава\\фон.mp3";
  save.values[0] = "7";
  save.values[100] = "последний";
  return save;
}

TEST(SavedGame, WritesKeysInOrderWithEmptyValues) {
  TempFolder dir;
  ASSERT_TRUE(SampleSave().Write(dir / "игра.ini").ok());
  std::string expected =
      "[игра]\r\nсохранение=2\r\nрепа=-3\r\nфоновая мелодия=Кадры\\Глава\\фон.mp3\r\n"
      "[Переменные]\r\n0=7\r\n";
  // Every index from 1 to 99 is written as an empty "i=" line between the two set values.
  for (int i = 1; i < 100; ++i) {
    expected += std::to_string(i) + "=\r\n";
  }
  expected += "100=последний\r\n";
  EXPECT_EQ(dir.ReadText("игра.ini"), expected);
}

TEST(SavedGame, SavingTwiceKeepsOneSetOfKeys) {
  TempFolder dir;
  ASSERT_TRUE(SampleSave().Write(dir / "игра.ini").ok());
  SavedGame later = SampleSave();
  // The second save changes frame and value 0. Its keys must replace the first save's keys, not be
  // added after them.
  later.frame = 0;
  later.values[0] = "8";
  ASSERT_TRUE(later.Write(dir / "игра.ini").ok());
  const std::string text = dir.ReadText("игра.ini");
  EXPECT_EQ(text.find("сохранение=2"), std::string::npos);
  EXPECT_NE(text.find("сохранение=0"), std::string::npos);
  // The first and last "[игра]" are at the same offset, so the section appears once.
  EXPECT_EQ(text.find("[игра]"), text.rfind("[игра]"));
  const SavedGame back = SavedGame::Read(dir / "игра.ini", SavedGame());
  EXPECT_EQ(back.values[0], "8");
}

TEST(SavedGame, RoundTrips) {
  TempFolder dir;
  const SavedGame save = SampleSave();
  ASSERT_TRUE(save.Write(dir / "игра.ini").ok());
  const SavedGame back = SavedGame::Read(dir / "игра.ini", SavedGame());
  EXPECT_EQ(back.frame, save.frame);
  EXPECT_EQ(back.points, save.points);
  EXPECT_EQ(back.music_path, save.music_path);
  EXPECT_EQ(back.values, save.values);
}

TEST(SavedGame, MissingFileLoadsFrameOneAndKeepsMusicAndValues) {
  TempFolder dir;
  SavedGame current = SampleSave();
  // The folder holds no save. The loaded frame becomes 1 and the points become 0, while music and
  // values are taken from current.
  const SavedGame loaded = SavedGame::Read(dir / "игра.ini", current);
  EXPECT_EQ(loaded.frame, 1);
  EXPECT_EQ(loaded.points, 0);
  EXPECT_EQ(loaded.music_path, current.music_path);
  EXPECT_EQ(loaded.values, current.values);
}

TEST(SavedGame, AnUnreadableSaveIsNotWrittenOver) {
  TempFolder dir;
  // A folder stands where the save should be, so the write must fail with the path in its message.
  std::filesystem::create_directories(dir / "игра.ini");
  const Status status = SampleSave().Write(dir / "игра.ini");
  EXPECT_EQ(status.message(), "Unable to write to " + (dir / "игра.ini").string());
}

TEST(SavedGame, FailedSaveWritesNothing) {
  TempFolder dir;
  dir.WriteText("игра.ini", "[игра]\r\nсохранение=1\r\n");
  ::chmod((dir / "игра.ini").c_str(), 0444);
  const Status status = SampleSave().Write(dir / "игра.ini");
  EXPECT_EQ(status.message(), "Unable to write to " + (dir / "игра.ini").string());
  // After the failure the old content is still there, byte for byte.
  EXPECT_EQ(dir.ReadText("игра.ini"), "[игра]\r\nсохранение=1\r\n");
}

}  // namespace
}  // namespace gamedata

namespace gamedata {
namespace {

TEST(GameSettingsWriter, PointsDisplayReadsBackAndLeavesTheBackgroundColour) {
  // The document already holds a background colour of 255.
  IniDocument ini = IniDocument::Parse(Utf8ToCp1251("[цвет]\r\nцвет фона=255\r\n"));
  GameSettings settings;
  settings.points_caption = "Золото:";
  settings.points_colour = 65280;
  settings.points_in_menu = false;
  settings.points_in_frames = true;
  settings.background_colour = 7;  // not the editor's to write
  // WritePointsDisplay writes only the [вывод] keys, so the 7 set on the struct never reaches the
  // document.
  settings.WritePointsDisplay(ini);
  const GameSettings back = GameSettings::Read(IniDocument::Parse(ini.Serialize()));
  EXPECT_EQ(back.points_caption, "Золото:");
  EXPECT_EQ(back.points_colour, 65280);
  EXPECT_FALSE(back.points_in_menu);
  EXPECT_TRUE(back.points_in_frames);
  EXPECT_EQ(back.background_colour, 255);
  // The flags are written as numbers: points_in_menu false becomes выводочки=0 and
  // points_in_frames true becomes выводочки1=1.
  EXPECT_NE(Cp1251ToUtf8(ini.Serialize())
                .find("[вывод]\r\nочкитекст=Золото:\r\nочкицвет=65280\r\nвыводочки=0\r\n"
                      "выводочки1=1\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace gamedata
