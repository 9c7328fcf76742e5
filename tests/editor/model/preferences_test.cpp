/*
 * Checks the editor's settings file. It reads the display and colour keys, with defaults when the
 * file is missing. Window placements are saved and restored only while saving is switched on.
 * Message text is broken into lines of at most 45 characters. Each window's placement lives in its
 * own section, and a restore takes only the values the file holds, keeping the window's current
 * ones for the rest.
 */
#include "editor/model/preferences.h"

#include <gtest/gtest.h>

#include "editor/model/message_lines.h"
#include "tests/support/temp_folder.h"

namespace editor {
namespace {

using testing_support::TempFolder;

TEST(Preferences, MissingFileGivesTheMainWindowsDefaults) {
  TempFolder dir;
  const EditorPreferences p = EditorPreferences::Load(dir / "настройки.ini");
  EXPECT_FALSE(p.save_placement);
  EXPECT_TRUE(p.stay_on_top);
  EXPECT_FALSE(p.all_panels);
  EXPECT_EQ(p.tree_colour, 16777215);
  EXPECT_EQ(p.panel_colour, -16777194);
  EXPECT_EQ(p.collapse_colour, -16777214);
  EXPECT_EQ(p.expand_colour, 255);
}

TEST(Preferences, ReadsEveryKey) {
  TempFolder dir;
  dir.WriteText("настройки.ini",
                "[pokaz]\r\nsave=1\r\npoverh=0\r\nvse=1\r\n[color]\r\nspisok_kadrov=1\r\n"
                "zvet_polej=2\r\nsvernut=3\r\nrazvernut=4\r\n");
  const EditorPreferences p = EditorPreferences::Load(dir / "настройки.ini");
  EXPECT_TRUE(p.save_placement);
  EXPECT_FALSE(p.stay_on_top);
  EXPECT_TRUE(p.all_panels);
  EXPECT_EQ(p.tree_colour, 1);
  EXPECT_EQ(p.panel_colour, 2);
  EXPECT_EQ(p.collapse_colour, 3);
  EXPECT_EQ(p.expand_colour, 4);
}

TEST(WindowPlacement, KeptOnlyWhileSavingIsOn) {
  TempFolder dir;
  const auto file = dir / "настройки.ini";
  const WindowPlacement placed{10, 20, 410, 500};
  ASSERT_TRUE(SaveWindowPlacement(file, PlacedWindow::kMainWindow, placed).ok());
  // With saving off, SaveWindowPlacement still reports success but creates no file, and nothing is
  // restored.
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(RestoreWindowPlacement(file, PlacedWindow::kMainWindow, {}).has_value());

  ASSERT_TRUE(WritePreference(file, "pokaz", "save", 1).ok());
  ASSERT_TRUE(SaveWindowPlacement(file, PlacedWindow::kMainWindow, placed).ok());
  // Each window has its own section, so the two placements do not overwrite each other.
  ASSERT_TRUE(SaveWindowPlacement(file, PlacedWindow::kFrameWindow, {1, 2, 3, 4}).ok());
  EXPECT_EQ(RestoreWindowPlacement(file, PlacedWindow::kMainWindow, {}), placed);
  EXPECT_EQ(RestoreWindowPlacement(file, PlacedWindow::kFrameWindow, {}),
            (WindowPlacement{1, 2, 3, 4}));
  // The main window's section is [Form1], with Left, Top, Width and Height in the same order as
  // WindowPlacement's fields.
  EXPECT_NE(dir.ReadText("настройки.ini")
                .find("[Form1]\r\nLeft=10\r\nTop=20\r\nWidth=410\r\n"
                      "Height=500\r\n"),
            std::string::npos);
}

TEST(WindowPlacement, MissingValuesKeepTheWindowsOwn) {
  TempFolder dir;
  dir.WriteText("настройки.ini", "[pokaz]\r\nsave=1\r\n[Form8]\r\nTop=5\r\n");
  // The frame window's section holds only Top=5, so the other values come from {100, 200, 816,
  // 636}, giving {100, 5, 816, 636}.
  EXPECT_EQ(RestoreWindowPlacement(dir / "настройки.ini", PlacedWindow::kFrameWindow,
                                   {100, 200, 816, 636}),
            (WindowPlacement{100, 5, 816, 636}));
}

struct MessageCase {
  std::string text;
  std::vector<std::string> lines;
};

// Printing only the text gives each failing parameter a readable name.
void PrintTo(const MessageCase& value, std::ostream* out) {
  *out << value.text;
}

class MessageBreaking : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageBreaking, BreaksAtBlanksWithinFortyFiveCharacters) {
  // Lengths count characters, not UTF-8 bytes: the Cyrillic first lines below are each 45
  // characters long.
  EXPECT_EQ(BreakMessageLines(GetParam().text), GetParam().lines);
}

// Blanks that fit within 45 characters stay at the end of the line, as the two blanks before
// "недопустимый" do. A blank falling just past the limit is dropped instead of starting the next
// line. A word that does not fit in the rest of a line moves whole to the next line.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageBreaking,
    testing::Values(
        MessageCase{"Кадр не выбран!", {"Кадр не выбран!"}},
        MessageCase{std::string(45, 'a'), {std::string(45, 'a')}},
        MessageCase{std::string(46, 'a'), {std::string(45, 'a'), "a"}},
        MessageCase{"Кадр с таким именем уже существует или есть  недопустимый знак!",
                    {"Кадр с таким именем уже существует или есть  ", "недопустимый знак!"}},
        // Words stay whole: no "Эти от" / "веты".
        MessageCase{"Эти ответы ведут на кадры, которых больше нет в списке кадров.",
                    {"Эти ответы ведут на кадры, которых больше нет", "в списке кадров."}},
        MessageCase{"Эти ответы ведут на кадры, которых больше не будет.",
                    {"Эти ответы ведут на кадры, которых больше не ", "будет."}},
        // A blank right after the 45th character breaks there.
        MessageCase{std::string(45, 'a') + " b", {std::string(45, 'a'), "b"}},
        // Only a word longer than a line is cut.
        MessageCase{std::string(50, 'b'), {std::string(45, 'b'), std::string(5, 'b')}},
        MessageCase{"a " + std::string(50, 'b'), {"a ", std::string(45, 'b'), std::string(5, 'b')}},
        MessageCase{"Первая\nВторая", {"Первая", "Вторая"}}));

}  // namespace
}  // namespace editor
