/*
 * Tests the variables manager window against a project fixture. Each test writes the game's
 * variable list and per-frame settings files, opens the window, and drives its list, operation
 * buttons, value field and scripted dialogs. It then reads the files back to see what was written.
 * The fixture selects frame 0 before the window is built, so writes land in that frame's settings
 * until a test selects another. Text replies and yes/no answers must be queued before the call
 * that asks for them, and undo goes through the workspace's undo stack, which the window is
 * expected to follow.
 */
#include "editor/content/variables_manager_window.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "editor/session/workspace.h"
#include "tests/editor/support/project_test.h"
#include "tests/editor/support/scripted_dialogs.h"

namespace editor {
namespace {

namespace fs = std::filesystem;

class VariablesWindowTest : public editor_testing::ProjectTest {
 protected:
  // The frame is selected before the window exists, so the window starts on frame 0, whose
  // settings file is the one under "Пролог", as the reads below show.
  VariablesWindowTest() {
    workspace->SelectFrame(0);
    window = std::make_unique<VariablesManagerWindow>(*workspace, messenger, dialogs);
  }
  // The name is queued first because AddVariable asks for it during the call; with nothing queued
  // the prompt returns no text and the addition is cancelled.
  void Add(const std::string& name) {
    dialogs.texts.push_back(QString::fromStdString(name));
    window->AddVariable();
  }
  // In Qt, setText alone does not emit textEdited, so the signal is raised by hand to stand for
  // the author typing, which is what the window writes on.
  void Type(const QString& text) {
    window->value_edit().setText(text);
    emit window->value_edit().textEdited(text);
  }
  // The whole list file, one name per line, each line ending in CR LF.
  std::string Variables() const { return fixture.folder.ReadText("Игры/Сказка/Переменные.txt"); }
  std::string FrameVariables(const std::string& frame) const {
    return fixture.folder.ReadText("Игры/Сказка/Кадры/" + frame + "/переменные.ini");
  }

  // Collects message-window texts and modal boxes in the order shown, so tests can compare whole
  // sequences.
  editor_testing::RecordingMessenger messenger;
  editor_testing::ScriptedDialogs dialogs;
  std::unique_ptr<VariablesManagerWindow> window;
};

// The section is written as "[золото]" while the list holds "Золото", yet its value and operation
// 3 are shown, so the section lookup ignores case.
TEST_F(VariablesWindowTest, OpensWithTheFirstVariableShown) {
  fixture.folder.WriteLines("Игры/Сказка/Переменные.txt", {"Золото", "Сила"});
  fixture.folder.WriteText("Игры/Сказка/Кадры/Пролог/переменные.ini",
                           "[золото]\r\nзначение=5\r\nдействие=3\r\n");
  window->Open();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Менеджер переменных"));
  EXPECT_EQ(window->size(), QSize(250, 379));
  EXPECT_EQ(window->list().count(), 2);
  EXPECT_EQ(window->selected_name(), "Золото");
  EXPECT_EQ(window->token_edit().text(), QStringLiteral("?Золото?"));
  EXPECT_EQ(window->value_edit().text(), QStringLiteral("5"));
  EXPECT_TRUE(window->operation_button(3).isChecked());
  // Showing writes nothing.
  EXPECT_EQ(workspace->undo_stack().count(), 0);
  // Frame 2's settings file must still be absent, since only opening happened.
  EXPECT_FALSE(fs::exists(fixture.folder / "Игры/Сказка/Кадры/Глава/переменные.ini"));
}

// "Золото" has operation 4, which checks button 4. "Сила" has 9, which matches no button, so
// switching to it keeps button 4 checked.
TEST_F(VariablesWindowTest, AnOperationOutsideOneToSixLeavesTheButtonsAsTheyWere) {
  fixture.folder.WriteLines("Игры/Сказка/Переменные.txt", {"Золото", "Сила"});
  fixture.folder.WriteText("Игры/Сказка/Кадры/Пролог/переменные.ini",
                           "[Золото]\r\nдействие=4\r\n[Сила]\r\nдействие=9\r\n");
  window->Open();
  EXPECT_TRUE(window->operation_button(4).isChecked());
  window->list().setCurrentRow(1);
  EXPECT_TRUE(window->operation_button(4).isChecked());
  for (std::int32_t operation = 1; operation <= 6; ++operation) {
    EXPECT_EQ(window->operation_button(operation).objectName(),
              QStringLiteral("Operation%1").arg(operation));
  }
}

// The prompt is recorded as caption, prompt and proposed text joined by "|". A new variable gets
// operation 1 in the selected frame and no value line.
TEST_F(VariablesWindowTest, AddingAsksWritesAndSelects) {
  window->Open();
  dialogs.texts.push_back(QStringLiteral("Сила"));
  window->findChild<QPushButton*>(QStringLiteral("AddVariableButton"))->click();
  EXPECT_EQ(dialogs.prompts.back(),
            QStringLiteral("Добавление новой переменной|Введите имя:|Переменная"));
  EXPECT_EQ(Variables(), "Сила\r\n");
  EXPECT_EQ(FrameVariables("Пролог"), "[Сила]\r\nдействие=1\r\n");
  EXPECT_EQ(window->token_edit().text(), QStringLiteral("?Сила?"));
  EXPECT_TRUE(window->operation_button(1).isChecked());
  EXPECT_EQ(window->selected_name(), "Сила");
}

// Undo takes out only the second addition, "Ум", from the file and the list, and the selection
// falls back to "Сила". Redo puts it back.
TEST_F(VariablesWindowTest, UndoingAnAdditionTakesTheVariableOut) {
  window->Open();
  Add("Сила");
  Add("Ум");
  workspace->undo_stack().undo();
  EXPECT_EQ(Variables(), "Сила\r\n");
  EXPECT_EQ(window->list().count(), 1);
  EXPECT_EQ(window->selected_name(), "Сила");
  workspace->undo_stack().redo();
  EXPECT_EQ(window->list().count(), 2);
}

// The duplicate check ignores case, so "сила" is refused after "Сила". A name with "?" is refused
// because "?Name?" is the token used in text. Only the first name reaches the file.
TEST_F(VariablesWindowTest, CancelAddsNothingAndRefusalsAreBoxed) {
  window->Open();
  window->AddVariable();  // cancelled
  EXPECT_EQ(fixture.folder.ReadBytes("Игры/Сказка/Переменные.txt"), "");
  Add("Сила");
  Add("сила");
  Add("a?b");
  EXPECT_EQ(messenger.boxes,
            (std::vector<std::string>{"Переменная с таким именем уже существует!",
                                      "Имя переменной не может содержать знак «?»: в тексте им "
                                      "обрамляют имя!"}));
  EXPECT_EQ(Variables(), "Сила\r\n");
}

// With 101 names already listed, the limit is checked before the prompt. Nothing is asked, and the
// queued name stays unused.
TEST_F(VariablesWindowTest, AFullListIsRefusedBeforeAsking) {
  std::vector<std::string> names;
  for (int i = 0; i < 101; ++i) {
    names.push_back("v" + std::to_string(i));
  }
  fixture.folder.WriteLines("Игры/Сказка/Переменные.txt", names);
  window->Open();
  Add("лишняя");
  EXPECT_TRUE(dialogs.prompts.isEmpty());
  EXPECT_EQ(messenger.boxes,
            (std::vector<std::string>{"В игре может быть не больше 101 переменной!"}));
}

// Each operation click rewrites the frame file at once. The limit tooltip is absent for "abc",
// appears after "12,5", and stays after a later "abc", which is still written as typed.
TEST_F(VariablesWindowTest, OperationAndValueOfTheSelectedFrame) {
  window->Open();
  Add("Сила");
  window->operation_button(6).click();
  EXPECT_EQ(FrameVariables("Пролог"), "[Сила]\r\nдействие=6\r\n");
  window->operation_button(1).click();
  EXPECT_EQ(FrameVariables("Пролог"), "[Сила]\r\nдействие=1\r\n");
  EXPECT_TRUE(window->value_edit().toolTip().isEmpty());
  Type(QStringLiteral("abc"));
  EXPECT_TRUE(window->value_edit().toolTip().isEmpty());
  Type(QStringLiteral("12,5"));
  EXPECT_EQ(window->value_edit().toolTip(),
            QStringLiteral("Предел числового значения: 2 147 483 647"));
  Type(QStringLiteral("abc"));
  EXPECT_FALSE(window->value_edit().toolTip().isEmpty());
  EXPECT_EQ(FrameVariables("Пролог"), "[Сила]\r\nдействие=1\r\nзначение=abc\r\n");

  // Another frame shows its own setting, and writes go there.
  workspace->SelectFrame(2);
  // Frame 2 has no settings yet, so the field is empty and button 1 is checked. Its writes go to
  // "Глава" and leave "Пролог" untouched.
  EXPECT_EQ(window->value_edit().text(), QString());
  EXPECT_TRUE(window->operation_button(1).isChecked());
  window->operation_button(2).click();
  Type(QStringLiteral("3"));
  EXPECT_EQ(FrameVariables("Глава"), "[Сила]\r\nдействие=2\r\nзначение=3\r\n");
  EXPECT_EQ(FrameVariables("Пролог"), "[Сила]\r\nдействие=1\r\nзначение=abc\r\n");
}

// A "?" in place of a character the file cannot hold would turn the value
// into a reference to another variable.
TEST_F(VariablesWindowTest, ACharacterTheFileCannotHoldIsLeftOutOfTheValue) {
  // Focus and insert make the edit pass through the field's own input path. Only "5" survives, in
  // the field and in the file.
  window->Open();
  Add("Сила");
  window->value_edit().setFocus();
  window->value_edit().insert(QStringLiteral("≠5"));
  EXPECT_EQ(window->value_edit().text(), QStringLiteral("5"));
  EXPECT_EQ(FrameVariables("Пролог"), "[Сила]\r\nдействие=1\r\nзначение=5\r\n");
}

// Three edits in a row make a single undo step. Undoing it restores the frame file byte for byte
// and empties the field.
TEST_F(VariablesWindowTest, TypingIsOneUndoStep) {
  window->Open();
  Add("Сила");
  const int steps = workspace->undo_stack().count();
  const std::string before = FrameVariables("Пролог");
  for (const char* text : {"1", "12", "123"}) {
    Type(QString::fromUtf8(text));
  }
  EXPECT_EQ(workspace->undo_stack().count(), steps + 1);
  workspace->undo_stack().undo();
  EXPECT_EQ(FrameVariables("Пролог"), before);
  EXPECT_EQ(window->value_edit().text(), QString());
}

// The first answer, no, leaves the list as it was after one question with the question icon. The
// frame file keeps its "[Сила]" section after the deletion. The selection moves to the first row,
// and undo reinserts "Сила" at row 1, not at the end.
TEST_F(VariablesWindowTest, DeletingAsksAndUndoBringsTheVariableBackInPlace) {
  fixture.folder.WriteLines("Игры/Сказка/Переменные.txt", {"Золото", "Сила", "Ум"});
  fixture.folder.WriteText("Игры/Сказка/Кадры/Пролог/переменные.ini",
                           "[Ум]\r\nзначение=7\r\nдействие=6\r\n[Сила]\r\nдействие=2\r\n");
  const std::string settings = FrameVariables("Пролог");
  window->Open();
  window->list().setCurrentRow(1);
  dialogs.answers.push_back(false);
  window->DeleteVariable();
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0].text, QStringLiteral("Удалить переменную?"));
  EXPECT_EQ(dialogs.questions[0].icon, Dialogs::Icon::kQuestion);
  EXPECT_EQ(Variables(), "Золото\r\nСила\r\nУм\r\n");
  dialogs.answers.push_back(true);
  window->DeleteVariable();
  EXPECT_EQ(Variables(), "Золото\r\nУм\r\n");
  EXPECT_EQ(FrameVariables("Пролог"), settings);
  EXPECT_EQ(window->selected_name(), "Золото");
  EXPECT_EQ(window->token_edit().text(), QStringLiteral("?Золото?"));
  workspace->undo_stack().undo();
  EXPECT_EQ(Variables(), "Золото\r\nСила\r\nУм\r\n");
  EXPECT_EQ(window->list().item(1)->text(), QStringLiteral("Сила"));
}

// Once the list is empty, the value and token fields clear. A second delete with nothing selected
// only shows the box.
TEST_F(VariablesWindowTest, DeletingTheOnlyVariableEmptiesEverything) {
  window->Open();
  Add("Сила");
  dialogs.answers = {true, true};
  window->DeleteVariable();
  EXPECT_EQ(fixture.folder.ReadBytes("Игры/Сказка/Переменные.txt"), "");
  EXPECT_EQ(window->list().count(), 0);
  EXPECT_TRUE(window->value_edit().text().isEmpty());
  EXPECT_TRUE(window->token_edit().text().isEmpty());
  window->DeleteVariable();
  EXPECT_EQ(messenger.boxes, (std::vector<std::string>{"Выберите переменную для удаления!"}));
}

// With no project, Open reports in the message window rather than a box, and the window stays
// hidden.
TEST_F(VariablesWindowTest, WithoutAProjectItDoesNotOpen) {
  workspace->CloseProject();
  window->Open();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(messenger.messages, (std::vector<std::string>{"Проект не открыт!"}));
}

}  // namespace
}  // namespace editor
