/*
 * Tests the game's variable list together with the per-frame variable settings. Names are kept one
 * per line in the game's "Переменные.txt". Each frame's "переменные.ini" holds a section per
 * variable, with keys for the operation and the operand. The tests run addition, deletion,
 * operation and operand edits through the workspace, check the bytes left on disk and the undo
 * results, and probe VariableNameRefusal with names the file formats cannot hold and with the
 * variable limit. VariableToken and LooksNumericValue are checked at the end.
 */
#include "editor/model/variable_list.h"
#include "editor/commands/variable_edits.h"

#include <gtest/gtest.h>

#include "editor/session/workspace.h"
#include "gamedata/ini_file.h"
#include "tests/editor/support/project_test.h"
#include "tests/editor/support/undo_check.h"

namespace editor {
namespace {

namespace fs = std::filesystem;

class VariableListTest : public editor_testing::ProjectTest {
 protected:
  std::string VariablesText() const {
    return fixture.folder.ReadText("Игры/Сказка/Переменные.txt");
  }
  fs::path FrameVariables(const std::string& frame) const {
    // Builds the path of a frame's "переменные.ini"; the file name is lower case, unlike the
    // game-level list.
    return fixture.folder / ("Игры/Сказка/Кадры/" + frame + "/переменные.ini");
  }
  // Passes the project's current names, so each call sees the variables added by earlier calls.
  // Frame defaults to 0, "Пролог".
  void Add(const std::string& name, int frame = 0) {
    const gamedata::Status added = workspace->Run(MakeVariableAdditionEdit(
        project(), project().Frame(frame), project().VariableNames(), name));
    // The status message is streamed, so a failed addition shows its refusal text.
    ASSERT_TRUE(added.ok()) << added.message();
  }
};

TEST_F(VariableListTest, AddingWritesTheListAndTheFramesSection) {
  // The first addition writes the list and, in the target frame, a section whose operation is 1.
  Add("Сила");
  EXPECT_EQ(VariablesText(), "Сила\r\n");
  EXPECT_EQ(fixture.folder.ReadText("Игры/Сказка/Кадры/Пролог/переменные.ini"),
            "[Сила]\r\nдействие=1\r\n");
  // Adding at frame 2 appends to the list, keeps the order of addition and writes only frame 2's
  // ini.
  Add("Ловкость", 2);
  EXPECT_EQ(VariablesText(), "Сила\r\nЛовкость\r\n");
  EXPECT_EQ(project().VariableNames(), (std::vector<std::string>{"Сила", "Ловкость"}));
  EXPECT_EQ(ReadVariableOperation(project(), 2, "Ловкость").operation, 1);
  // A frame that no addition targeted gets no ini file.
  EXPECT_FALSE(fs::exists(FrameVariables("Встреча")));
}

TEST_F(VariableListTest, AddingKeepsAnOperationTheFrameAlreadyHas) {
  // Left from a variable of that name that was deleted.
  fixture.folder.WriteText("Игры/Сказка/Кадры/Пролог/переменные.ini",
                           "[Сила]\r\nзначение=5\r\nдействие=3\r\n");
  // Raw bytes are taken, so the check below proves the file was not rewritten at all.
  const std::string before = fixture.folder.ReadBytes("Игры/Сказка/Кадры/Пролог/переменные.ini");
  Add("Сила");
  // An existing section of the same name is kept as it is, with its operation 3 and value 5,
  // rather than being reset to operation 1.
  EXPECT_EQ(fixture.folder.ReadBytes("Игры/Сказка/Кадры/Пролог/переменные.ini"), before);
}

TEST_F(VariableListTest, AddingWithoutAFrameWritesOnlyTheList) {
  // Frame -1 stands for no frame, and the empty name list means nothing is listed yet.
  ASSERT_TRUE(
      workspace->Run(MakeVariableAdditionEdit(project(), project().Frame(-1), {}, "Сила")).ok());
  EXPECT_EQ(VariablesText(), "Сила\r\n");
  // Without a frame, no ini is written anywhere, not even at game level.
  EXPECT_FALSE(fs::exists(fixture.folder / "Игры/Сказка/переменные.ini"));
}

// One row of the name table: the name tried and the exact refusal expected.
struct NameCase {
  const char* name;
  const char* refusal;  // nullptr: accepted
};

TEST_F(VariableListTest, NamesTheFormatCannotHoldAreRefused) {
  const std::vector<std::string> listed = {"Сила", "Золото"};
  // Duplicates are found in any case. The characters "[", "]", "=" and control characters, tabs
  // and line breaks among them, are refused, as are "?", leading or trailing spaces, and
  // characters outside Windows-1251. Accepted names include an inner space, ASCII letters with an
  // underscore and a digit, and punctuation such as "№" and guillemets.
  const NameCase cases[] = {
      {"", "Нужно ввести имя переменной!"},
      {"Сила", "Переменная с таким именем уже существует!"},
      {"золото", "Переменная с таким именем уже существует!"},
      {"ЗОЛОТО", "Переменная с таким именем уже существует!"},
      {"Сила?", "Имя переменной не может содержать знак «?»: в тексте им обрамляют имя!"},
      {"[Сила", "Имя переменной не может содержать знаки «[», «]», «=» и управляющие знаки!"},
      {"Сила]", "Имя переменной не может содержать знаки «[», «]», «=» и управляющие знаки!"},
      {"a=b", "Имя переменной не может содержать знаки «[», «]», «=» и управляющие знаки!"},
      {"a\tb", "Имя переменной не может содержать знаки «[», «]», «=» и управляющие знаки!"},
      {"a\r\nb", "Имя переменной не может содержать знаки «[», «]», «=» и управляющие знаки!"},
      {" Ум", "Имя переменной не может начинаться или заканчиваться пробелом!"},
      {"Ум ", "Имя переменной не может начинаться или заканчиваться пробелом!"},
      {"日本", "Имя переменной содержит знак, которого нет в кодировке игры (Windows-1251)!"},
      {"Ум", nullptr},
      {"Сила духа", nullptr},
      {"gold_2", nullptr},
      {"№ «ключ»", nullptr},
  };
  for (const NameCase& c : cases) {
    const auto refusal = VariableNameRefusal(listed, c.name);
    if (c.refusal == nullptr) {
      EXPECT_EQ(refusal, std::nullopt) << c.name;
    } else {
      // The expected text is wrapped in optional<string_view>, so the comparison is by content and
      // not by char pointer.
      EXPECT_EQ(refusal, std::optional<std::string_view>(c.refusal)) << c.name;
    }
  }
}

TEST_F(VariableListTest, TheHundredAndSecondVariableIsRefused) {
  std::vector<std::string> names;
  // Builds 100 distinct names, v0 to v99.
  for (std::size_t i = 0; i < 100; ++i) {
    names.push_back("v" + std::to_string(i));
  }
  // With 100 names listed, one more is still accepted; it would be the 101st.
  EXPECT_EQ(VariableNameRefusal(names, "сотая"), std::nullopt);
  names.push_back("v100");
  // With 101 names listed, the next name is refused, matching the limit in the message.
  EXPECT_EQ(VariableNameRefusal(names, "сто первая"),
            std::optional<std::string_view>("В игре может быть не больше 101 переменной!"));
}

TEST_F(VariableListTest, DeletingKeepsEveryFramesSettings) {
  Add("Сила", 0);
  Add("Ловкость", 0);
  Add("Ум", 2);
  // This gives frame 2 a "Ловкость" section with operation 4, which the deletion below must not
  // touch.
  ASSERT_TRUE(workspace->Run(MakeVariableOperationEdit(project().Frame(2), "Ловкость", 4)).ok());
  const std::string prologue = fixture.folder.ReadBytes("Игры/Сказка/Кадры/Пролог/переменные.ini");
  const std::string chapter = fixture.folder.ReadBytes("Игры/Сказка/Кадры/Глава/переменные.ini");
  ASSERT_TRUE(
      workspace->Run(MakeVariableDeletionEdit(project(), project().VariableNames(), 1)).ok());
  EXPECT_EQ(VariablesText(), "Сила\r\nУм\r\n");
  EXPECT_EQ(fixture.folder.ReadBytes("Игры/Сказка/Кадры/Пролог/переменные.ini"), prologue);
  EXPECT_EQ(fixture.folder.ReadBytes("Игры/Сказка/Кадры/Глава/переменные.ini"), chapter);
  // Undo brings it back at its position.
  workspace->undo_stack().undo();
  // Undo puts the name back at index 1, not at the end.
  EXPECT_EQ(VariablesText(), "Сила\r\nЛовкость\r\nУм\r\n");
}

TEST_F(VariableListTest, DeletingPastTheEndIsRefused) {
  Add("Сила");
  const gamedata::Status refused =
      workspace->Run(MakeVariableDeletionEdit(project(), project().VariableNames(), 1));
  EXPECT_EQ(refused.message(), "Выберите переменную для удаления!");
  EXPECT_EQ(GameText("Переменные.txt"), "Сила\r\n");
}

TEST_F(VariableListTest, DeletingTheOnlyVariableLeavesAnEmptyList) {
  Add("Сила");
  ASSERT_TRUE(workspace->Run(MakeVariableDeletionEdit(project(), {"Сила"}, 0)).ok());
  // Deleting the last name leaves the list file holding zero bytes.
  EXPECT_EQ(fixture.folder.ReadBytes("Игры/Сказка/Переменные.txt"), "");
}

TEST_F(VariableListTest, OperationAndValueArePerFrame) {
  Add("Сила", 0);
  ASSERT_TRUE(workspace->Run(MakeVariableOperationEdit(project().Frame(0), "Сила", 6)).ok());
  // The operand is stored as text, so the comma in "12,5" is kept as it is.
  ASSERT_TRUE(workspace->Run(MakeVariableOperandEdit(project().Frame(0), "Сила", "12,5")).ok());
  ASSERT_TRUE(workspace->Run(MakeVariableOperationEdit(project().Frame(2), "Сила", 2)).ok());
  // An operand may be another variable's "?"-wrapped token.
  ASSERT_TRUE(workspace->Run(MakeVariableOperandEdit(project().Frame(2), "Сила", "?Ум?")).ok());
  const auto prologue = ReadVariableOperation(project(), 0, "Сила");
  EXPECT_EQ(prologue.operation, 6);
  EXPECT_EQ(prologue.operand, "12,5");
  const auto chapter = ReadVariableOperation(project(), 2, "сила");  // sections ignore case
  EXPECT_EQ(chapter.operation, 2);
  EXPECT_EQ(chapter.operand, "?Ум?");
  // Frame 1 was never edited, so it reads the default operation 1.
  EXPECT_EQ(ReadVariableOperation(project(), 1, "Сила").operation, 1);
  // In frame 2's file the keys appear in the order written: the operation, then the value.
  EXPECT_EQ(fixture.folder.ReadText("Игры/Сказка/Кадры/Глава/переменные.ini"),
            "[Сила]\r\nдействие=2\r\nзначение=?Ум?\r\n");
}

TEST_F(VariableListTest, UndoThenRedoIsExact) {
  const fs::path list = fixture.folder / "Игры/Сказка/Переменные.txt";
  // The list starts with LF endings and no final line ending. Undo of the addition must bring back
  // exactly these bytes.
  fixture.folder.WriteBytes("Игры/Сказка/Переменные.txt", "a\nb");  // LF only, no final end
  // The addition also writes the Пролог ini, so both files are compared.
  editor_testing::ExpectExactUndoRedo(
      *workspace,
      MakeVariableAdditionEdit(project(), project().Frame(0), project().VariableNames(), "Сила"),
      {list, FrameVariables("Пролог")});
  editor_testing::ExpectExactUndoRedo(
      *workspace, MakeVariableDeletionEdit(project(), project().VariableNames(), 0), {list});
  editor_testing::ExpectExactUndoRedo(*workspace,
                                      MakeVariableOperationEdit(project().Frame(0), "Сила", 5),
                                      {FrameVariables("Пролог")});
  editor_testing::ExpectExactUndoRedo(*workspace,
                                      MakeVariableOperandEdit(project().Frame(0), "Сила", "3"),
                                      {FrameVariables("Пролог")});
}

// VariableToken wraps the name in "?". LooksNumericValue accepts digits with an optional decimal
// comma, and rejects empty text, a minus sign and letters.
TEST_F(VariableListTest, TokenAndNumericHint) {
  EXPECT_EQ(VariableToken("Сила"), "?Сила?");
  EXPECT_TRUE(LooksNumericValue("12,5"));
  EXPECT_TRUE(LooksNumericValue("7"));
  EXPECT_FALSE(LooksNumericValue(""));
  EXPECT_FALSE(LooksNumericValue("-2"));
  EXPECT_FALSE(LooksNumericValue("abc"));
}

}  // namespace
}  // namespace editor
