/*
 * Tests the commands that edit game-wide files: the points display settings in Настройки.ini, the
 * interface sound files in the "звуки" folder, and the menu pictures in "меню". Each test creates
 * a fresh project with CreateProject, opens it in a Workspace and runs edits through
 * Workspace::Run. Results are checked three ways: through the raw file bytes, through the settings
 * the game's own loader reads, and through undo and redo restoring exact bytes. Failed commands
 * must change nothing and add no undo step.
 */
#include "editor/commands/game_settings_edits.h"

#include <QBuffer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "editor/model/project_list.h"
#include "editor/session/workspace.h"
#include "gamedata/game_folder.h"
#include "gamedata/game_settings.h"
#include "gamedata/ini_file.h"
#include "tests/editor/support/installation_fixture.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::InstallationFixture;

class GameSettingsEditsTest : public testing::Test {
 protected:
  GameSettingsEditsTest() {
    ProjectList list;
    // CreateProject writes the default game files, including the sound and menu files the later
    // tests read. Настройки.ini is not among them, as the first-apply test asserts.
    EXPECT_TRUE(CreateProject(fixture.installation(), list, "Сказка").ok());
    workspace = std::make_unique<Workspace>(fixture.installation());
    EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
  }
  const Project& project() const { return workspace->project(); }
  std::string Bytes(const std::string& relative) const {
    // GameFile maps a path relative to the game into the fixture folder.
    return fixture.folder.ReadBytes(fixture.GameFile("Сказка", relative));
  }
  bool Exists(const std::string& relative) const {
    return fs::exists(fixture.folder / fixture.GameFile("Сказка", relative));
  }
  gamedata::GameSettings ReadByThePlayer() const {
    // Reads the file from disk through GameFolder, as the player would, rather than through the
    // workspace's cached settings.
    return gamedata::GameSettings::Load(gamedata::GameFolder(project().folder()));
  }

  InstallationFixture fixture;
  std::unique_ptr<Workspace> workspace;
};

struct PointsCase {
  const char* caption;
  std::int32_t colour;
  bool in_menu;
  bool in_frames;
};

TEST_F(GameSettingsEditsTest, ThePlayerReadsBackWhatApplyWrote) {
  // The last caption holds "=", ";" and a bracketed part, so the writer must store it so that the
  // INI reader gets it back whole. The cases also cover an empty caption and a negative colour.
  const PointsCase cases[] = {
      {"Очки:", 0, true, true},
      {"Золото:", 255, false, true},
      {"", 16777215, true, false},
      {"Опыт = 1; [не секция]", -16777194, false, false},
  };
  for (const PointsCase& c : cases) {
    gamedata::GameSettings display;
    display.points_caption = c.caption;
    display.points_colour = c.colour;
    display.points_in_menu = c.in_menu;
    display.points_in_frames = c.in_frames;
    ASSERT_TRUE(workspace->Run(MakePointsDisplayEdit(project(), display)).ok()) << c.caption;
    const gamedata::GameSettings read = ReadByThePlayer();
    EXPECT_EQ(read.points_caption, c.caption);
    EXPECT_EQ(read.points_colour, c.colour) << c.caption;
    EXPECT_EQ(read.points_in_menu, c.in_menu) << c.caption;
    EXPECT_EQ(read.points_in_frames, c.in_frames) << c.caption;
  }
}

TEST_F(GameSettingsEditsTest, TheFirstApplyCreatesTheFileInTheKeysOrderAndUndoRemovesIt) {
  ASSERT_FALSE(Exists("Настройки.ini"));
  // Default GameSettings applied to a project with no settings file.
  ASSERT_TRUE(workspace->Run(MakePointsDisplayEdit(project(), gamedata::GameSettings())).ok());
  // Expected content: one [вывод] section, with the keys in this order, the default values and
  // CRLF line ends.
  EXPECT_EQ(fixture.folder.ReadText(fixture.GameFile("Сказка", "Настройки.ini")),
            "[вывод]\r\nочкитекст=Очки:\r\nочкицвет=0\r\nвыводочки=1\r\nвыводочки1=1\r\n");
  const std::string written = Bytes("Настройки.ini");
  // Because the file did not exist before, undo deletes it instead of leaving it empty. Redo
  // writes the same bytes again.
  workspace->undo_stack().undo();
  EXPECT_FALSE(Exists("Настройки.ini"));
  workspace->undo_stack().redo();
  EXPECT_EQ(Bytes("Настройки.ini"), written);
}

TEST_F(GameSettingsEditsTest, ApplyKeepsTheRestOfTheFileAndUndoPutsItBackByteForByte) {
  // A hand-written file with a comment, LF line ends, another section and only some of the points
  // keys.
  const std::string before =
      "; сделано вручную\n[цвет]\nцвет фона=128\n[вывод]\nочкитекст=Старое:\nвыводочки=0\n";
  fixture.folder.WriteText(fixture.GameFile("Сказка", "Настройки.ini"), before);
  const std::string before_bytes = Bytes("Настройки.ini");
  gamedata::GameSettings display;
  display.points_caption = "Новое:";
  ASSERT_TRUE(workspace->Run(MakePointsDisplayEdit(project(), display)).ok());
  // The [цвет] value the edit did not touch still reads as 128.
  EXPECT_EQ(ReadByThePlayer().background_colour, 128);
  EXPECT_EQ(ReadByThePlayer().points_caption, "Новое:");
  const std::string after_bytes = Bytes("Настройки.ini");
  workspace->undo_stack().undo();
  EXPECT_EQ(Bytes("Настройки.ini"), before_bytes);
  workspace->undo_stack().redo();
  EXPECT_EQ(Bytes("Настройки.ini"), after_bytes);
}

TEST_F(GameSettingsEditsTest, UndoReloadsTheSettingsAndTellsTheWindows) {
  gamedata::GameSettings display;
  display.points_caption = "Монеты:";
  ASSERT_TRUE(workspace->Run(MakePointsDisplayEdit(project(), display)).ok());
  // Called after Run so that the workspace's cached settings pick up the new caption before the
  // undo.
  workspace->ProjectFilesWritten();
  EXPECT_EQ(project().settings().points_caption, "Монеты:");
  QSignalSpy changed(workspace.get(), &Workspace::projectFilesChanged);
  QSignalSpy tree(workspace.get(), &Workspace::frameTreeChanged);
  workspace->undo_stack().undo();
  // Undo reloads the settings and emits projectFilesChanged exactly once, but not
  // frameTreeChanged.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(tree.count(), 0);
  // "Очки:" is the default caption that the undo restores.
  EXPECT_EQ(project().settings().points_caption, "Очки:");
}

TEST_F(GameSettingsEditsTest, ASoundIsReplacedWhateverItsFormatAndUndoneByteForByte) {
  fixture.folder.WriteBytes("снаружи/мелодия.ogg", "OggS and then some sound");
  // CreateProject leaves the menu music file empty.
  ASSERT_EQ(Bytes("звуки/фон.mp3"), "");
  ASSERT_TRUE(workspace
                  ->Run(MakeSoundReplacementEdit(project(), InterfaceSound::kMenuMusic,
                                                 fixture.folder / "снаружи/мелодия.ogg"))
                  .ok());
  EXPECT_EQ(Bytes("звуки/фон.mp3"), "OggS and then some sound");
  // Only the chosen sound's file changes: the menu selection sound stays empty.
  EXPECT_EQ(Bytes("звуки/выбор меню.mp3"), "");
  workspace->undo_stack().undo();
  EXPECT_EQ(Bytes("звуки/фон.mp3"), "");
  workspace->undo_stack().redo();
  EXPECT_EQ(Bytes("звуки/фон.mp3"), "OggS and then some sound");
}

TEST_F(GameSettingsEditsTest, EachSoundHasItsOwnFile) {
  fixture.folder.WriteBytes("звук.wav", "RIFF");
  // Every sound in kInterfaceSounds gets the same four bytes.
  for (const InterfaceSound sound : kInterfaceSounds) {
    ASSERT_TRUE(
        workspace->Run(MakeSoundReplacementEdit(project(), sound, fixture.folder / "звук.wav"))
            .ok());
  }
  for (const char* file :
       {"выбор меню", "нажатие меню", "фон", "нажатие диалога", "выбор диалога"}) {
    EXPECT_EQ(Bytes(std::string("звуки/") + file + ".mp3"), "RIFF") << file;
  }
  // Only the menu music loops.
  for (const InterfaceSound sound : kInterfaceSounds) {
    EXPECT_EQ(DesignOf(sound).looped, sound == InterfaceSound::kMenuMusic);
  }
}

TEST_F(GameSettingsEditsTest, RemovingASoundPutsTheEmptyPlaceholderOverIt) {
  fixture.folder.WriteBytes(fixture.GameFile("Сказка", "звуки/нажатие диалога.mp3"), "ID3 sound");
  ASSERT_TRUE(workspace
                  ->Run(MakeSoundRemovalEdit(project(), fixture.installation(),
                                             InterfaceSound::kDialogClick))
                  .ok());
  // Removal keeps the file and puts the installation's empty placeholder in its place.
  EXPECT_TRUE(Exists("звуки/нажатие диалога.mp3"));
  EXPECT_EQ(Bytes("звуки/нажатие диалога.mp3"), "");
  workspace->undo_stack().undo();
  EXPECT_EQ(Bytes("звуки/нажатие диалога.mp3"), "ID3 sound");
}

TEST_F(GameSettingsEditsTest, AFailedCopyChangesNothingAndIsNotKept) {
  fixture.folder.WriteBytes(fixture.GameFile("Сказка", "звуки/фон.mp3"), "old");
  // Without the placeholder, removal has nothing to copy and fails, with a message naming 0.txt.
  fs::remove(fixture.folder / "Системная/0.txt");
  const gamedata::Status removal = workspace->Run(
      MakeSoundRemovalEdit(project(), fixture.installation(), InterfaceSound::kMenuMusic));
  EXPECT_FALSE(removal.ok());
  EXPECT_NE(removal.message().find("0.txt"), std::string::npos) << removal.message();
  const gamedata::Status missing = workspace->Run(MakeSoundReplacementEdit(
      project(), InterfaceSound::kMenuMusic, fixture.folder / "нет такого.mp3"));
  EXPECT_FALSE(missing.ok());
  // Neither failed command touched the old file or pushed an undo step.
  EXPECT_EQ(Bytes("звуки/фон.mp3"), "old");
  EXPECT_EQ(workspace->undo_stack().count(), 0);
}

TEST_F(GameSettingsEditsTest, AGameWithoutItsSoundFolderGetsIt) {
  // Deletes the whole "звуки" folder. The replacement is expected to create it again before
  // writing the file.
  fs::remove_all(fixture.folder / fixture.GameFile("Сказка", "звуки"));
  fixture.folder.WriteBytes("звук.wav", "RIFF");
  ASSERT_TRUE(workspace
                  ->Run(MakeSoundReplacementEdit(project(), InterfaceSound::kMenuClick,
                                                 fixture.folder / "звук.wav"))
                  .ok());
  EXPECT_EQ(Bytes("звуки/нажатие меню.mp3"), "RIFF");
}

TEST_F(GameSettingsEditsTest, MenuPicturesAreWrittenLoadedAndUndone) {
  // Menu item 2 is the save picture, as the design test below confirms.
  const std::string before = Bytes("меню/сохранить.jpg");
  const std::string jpeg = editor_testing::JpegBytes(200, 30);
  ASSERT_TRUE(
      workspace
          ->Run(MakeMenuPictureEdit(project(), MenuPicture::kSave, QByteArray::fromStdString(jpeg)))
          .ok());
  EXPECT_EQ(Bytes("меню/сохранить.jpg"), jpeg);
  // LoadMenuPictures decodes the files. The background and the untouched item 0 keep their default
  // sizes of 800×600 and 177×25.
  MenuPictures pictures = LoadMenuPictures(project());
  EXPECT_EQ(pictures.background.size(), QSize(800, 600));
  EXPECT_EQ(pictures.items[2].size(), QSize(200, 30));
  EXPECT_EQ(pictures.items[0].size(), QSize(177, 25));
  workspace->undo_stack().undo();
  EXPECT_EQ(Bytes("меню/сохранить.jpg"), before);
  // After undo, the decoded save picture is back at the default size.
  EXPECT_EQ(LoadMenuPictures(project()).items[2].size(), QSize(177, 25));
}

TEST_F(GameSettingsEditsTest, MissingOrBrokenMenuPicturesLoadAsNothing) {
  fs::remove(fixture.folder / fixture.GameFile("Сказка", "меню/выход.jpg"));
  // A deleted item file and a background file that holds no image both load as null images. Item 3
  // is untouched and still loads.
  fixture.folder.WriteBytes(fixture.GameFile("Сказка", "меню/фон.jpg"), "not a picture");
  const MenuPictures pictures = LoadMenuPictures(project());
  EXPECT_TRUE(pictures.background.isNull());
  EXPECT_TRUE(pictures.items[4].isNull());
  EXPECT_FALSE(pictures.items[3].isNull());
}

TEST(MenuPictureDesigns, FilesAndSizesFollowTheMenuOrder) {
  // The design paths use backslashes, and MenuItemPicture(i) follows the menu order from
  // "продолжить" to "выход".
  EXPECT_EQ(DesignOf(MenuPicture::kBackground).file, "меню\\фон.jpg");
  EXPECT_EQ(DesignOf(MenuPicture::kBackground).width, 800);
  EXPECT_EQ(DesignOf(MenuItemPicture(0)).file, "меню\\продолжить.jpg");
  EXPECT_EQ(DesignOf(MenuItemPicture(1)).file, "меню\\новая игра.jpg");
  EXPECT_EQ(DesignOf(MenuItemPicture(2)).file, "меню\\сохранить.jpg");
  EXPECT_EQ(DesignOf(MenuItemPicture(3)).file, "меню\\загрузить.jpg");
  EXPECT_EQ(DesignOf(MenuItemPicture(4)).file, "меню\\выход.jpg");
  EXPECT_EQ(DesignOf(MenuItemPicture(4)).width, 177);
  EXPECT_EQ(DesignOf(MenuItemPicture(4)).height, 25);
}

}  // namespace
}  // namespace editor
