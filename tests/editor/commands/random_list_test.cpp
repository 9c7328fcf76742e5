/*
 * Tests the random-list model and its edit command against a project folder on disk. Each list is
 * one file per frame and target, named with a "Рандом_" prefix. Lists are written through the
 * workspace so they land on the undo stack, and read back with LoadRandomList. The tests cover
 * exact bytes, missing files, refusals of an addition, targets that give no path, case-insensitive
 * lookup, and byte-exact undo and redo. The fixture's two helpers always work on frame 0, whose
 * folder is "Пролог".
 */
#include "editor/model/random_list.h"
#include "editor/commands/random_list_edits.h"

#include <gtest/gtest.h>

#include "editor/session/workspace.h"
#include "tests/editor/support/project_test.h"
#include "tests/editor/support/undo_check.h"

namespace editor {
namespace {

namespace fs = std::filesystem;

class RandomListTest : public editor_testing::ProjectTest {
 protected:
  // Returns raw bytes, not decoded text, so tests can compare the encoding and the line endings
  // exactly.
  std::string ListBytes(const std::string& file) const {
    return fixture.folder.ReadBytes("Игры/Сказка/Кадры/Пролог/" + file);
  }
  // Builds the edit for frame 0 and runs it through the workspace, so it is pushed on the undo
  // stack. The status is returned so tests can check refused writes.
  gamedata::Status Write(std::string_view target, std::vector<std::string> lines) {
    return workspace->Run(
        MakeRandomListEdit(project().Frame(0), target, std::move(lines), QStringLiteral("list")));
  }
};

TEST_F(RandomListTest, AListIsWrittenWholeInWindows1251WithCrLf) {
  ASSERT_TRUE(Write("Ответ 1", {"Глава", "Встреча"}).ok());
  // The expected value is a raw byte string, so this one check covers the encoding, the order of
  // lines and a CR LF after every line, the last one included.
  EXPECT_EQ(ListBytes("Рандом_Ответ 1.txt"),
            "\xc3\xeb\xe0\xe2\xe0\r\n\xc2\xf1\xf2\xf0\xe5\xf7\xe0\r\n");
  EXPECT_EQ(LoadRandomList(project(), 0, "Ответ 1"),
            (std::vector<std::string>{"Глава", "Встреча"}));
  // Removing the last line leaves a file of 0 bytes.
  ASSERT_TRUE(Write("Ответ 2", {}).ok());
  EXPECT_EQ(ListBytes("Рандом_Ответ 2.txt"), "");
  // The emptied list must still exist on disk; an empty list does not delete the file.
  EXPECT_TRUE(fs::exists(fixture.folder / "Игры/Сказка/Кадры/Пролог/Рандом_Ответ 2.txt"));
}

TEST_F(RandomListTest, AMissingListIsEmptyAndNotCreatedByReading) {
  EXPECT_TRUE(LoadRandomList(project(), 0, "Диалог").empty());
  // Reading a missing list yields an empty vector and leaves the folder as it was.
  EXPECT_FALSE(fs::exists(fixture.folder / "Игры/Сказка/Кадры/Пролог/Рандом_Диалог.txt"));
}

TEST_F(RandomListTest, RefusalsOfAnAddition) {
  const std::vector<std::string> list = {"Глава"};
  // A name already in the list is refused even when the target is valid.
  EXPECT_EQ(RandomListRefusal("Ответ 1", list, "Глава"), "Данный кадр уже добавлен!");
  // An empty target gets its own refusal, even for a name that is not in the list.
  EXPECT_EQ(RandomListRefusal("", list, "Встреча"), "Объект не обнаружен!");
  // Names are compared exactly.
  EXPECT_EQ(RandomListRefusal("Ответ 1", list, "глава"), std::nullopt);
  // nullopt means the addition is allowed.
  EXPECT_EQ(RandomListRefusal("Ответ 1", list, "Встреча"), std::nullopt);
}

TEST_F(RandomListTest, ObjectTargetsAndTargetsThatMakeNoFileName) {
  ASSERT_TRUE(Write("Изображение 2", {"Глава"}).ok());
  EXPECT_EQ(fixture.folder.ReadText("Игры/Сказка/Кадры/Пролог/Рандом_Изображение 2.txt"),
            "Глава\r\n");
  // Three inputs give no path: an empty target, a target whose ".." segments climb out of the
  // frame folder, and frame index 9, which this project does not have.
  EXPECT_FALSE(RandomListPath(project(), 0, "").has_value());
  EXPECT_FALSE(RandomListPath(project(), 0, "x/../../y").has_value());
  EXPECT_FALSE(RandomListPath(project(), 9, "Диалог").has_value());
  // A write whose target names the parent folder fails as a whole. The next line checks that no
  // stray list file appears one level up.
  EXPECT_FALSE(Write("../Ответ 1", {"Глава"}).ok());
  EXPECT_FALSE(fs::exists(fixture.folder / "Игры/Сказка/Кадры/Рандом_.txt"));
}

TEST_F(RandomListTest, TheListFileIsFoundWithoutRegardToCase) {
  // The file is seeded in lower case, unlike the name the code would build.
  fixture.folder.WriteLines("Игры/Сказка/Кадры/Пролог/рандом_ответ 3.txt", {"Глава"});
  EXPECT_EQ(LoadRandomList(project(), 0, "Ответ 3"), (std::vector<std::string>{"Глава"}));
  // Writing reuses the file that was found rather than creating a second one in canonical case;
  // the check below reads the lower-case file.
  ASSERT_TRUE(Write("Ответ 3", {"Глава", "Пролог"}).ok());
  EXPECT_EQ(fixture.folder.ReadText("Игры/Сказка/Кадры/Пролог/рандом_ответ 3.txt"),
            "Глава\r\nПролог\r\n");
}

// ExpectExactUndoRedo is given the files whose bytes it must compare across undo and redo.
TEST_F(RandomListTest, UndoThenRedoIsExact) {
  const fs::path file = fixture.folder / "Игры/Сказка/Кадры/Пролог/Рандом_Диалог.txt";
  // Creating the file: its undo removes it.
  editor_testing::ExpectExactUndoRedo(
      *workspace, MakeRandomListEdit(project().Frame(0), "Диалог", {"Глава"}, QString()), {file});
  // A file with LF endings is put back as it was.
  fixture.folder.WriteBytes("Игры/Сказка/Кадры/Пролог/Рандом_Диалог.txt", "a\nb");
  // The seeded file uses LF and has no final line ending. Undo must restore those exact bytes, not
  // a CR LF rewrite.
  editor_testing::ExpectExactUndoRedo(
      *workspace, MakeRandomListEdit(project().Frame(0), "Диалог", {"a"}, QString()), {file});
}

}  // namespace
}  // namespace editor
