/*
 * Tests the frame action edits on the sample project of ProjectTest. It checks the key and
 * random-list target of each of the five actions, and the undo step names. It also checks that
 * values run through the workspace land in the frame's диалог.ini and come back in the described
 * record. In that project, frame 0 is Пролог, frame 1 Встреча and frame 2 Глава, and frame 7 has
 * no folder name.
 */
#include "editor/commands/frame_actions.h"

#include <gtest/gtest.h>

#include "editor/session/workspace.h"
#include "gamedata/ini_file.h"
#include "tests/editor/support/project_test.h"
#include "tests/editor/support/undo_check.h"

namespace editor {
namespace {

namespace fs = std::filesystem;

class FrameActionsTest : public editor_testing::ProjectTest {
 protected:
  fs::path Dialog(const std::string& frame) const {
    return GamePath("Кадры/" + frame + "/диалог.ini");
  }
  // Selects the frame first, since DescribeSelectedFrame describes only the selected frame.
  gamedata::DialogRecord Record(int frame) {
    workspace->SelectFrame(frame);
    return workspace->DescribeSelectedFrame().record;
  }
};

TEST_F(FrameActionsTest, KeysAndTargetsOfTheFiveActions) {
  const std::vector<std::string> keys = {"ответ1", "ответ2", "ответ3", "ответ4", "диалог"};
  const std::vector<std::string> targets = {"Ответ 1", "Ответ 2", "Ответ 3", "Ответ 4", "Диалог"};
  // Indexes 0 to 3 are the four answers, and index 4 is the dialog.
  for (int action = 0; action < kActionCount; ++action) {
    EXPECT_EQ(ActionKey(action), keys[static_cast<std::size_t>(action)]);
    EXPECT_EQ(ActionRandomTarget(action), targets[static_cast<std::size_t>(action)]);
  }
}

TEST_F(FrameActionsTest, UndoStepsAreNamedAfterTheirControls) {
  // Action index 1 is named "ответа 2", so the names count from one.
  EXPECT_EQ(MakeActionEdit(project().Frame(0), 1, 2)->text(), QStringLiteral("Действие ответа 2"));
  EXPECT_EQ(MakeActionEdit(project().Frame(0), kDialogAction, 2)->text(),
            QStringLiteral("Действие диалога"));
  EXPECT_EQ(MakePointsRuleEdit(project().Frame(0), 2)->text(), QStringLiteral("Очки"));
}

TEST_F(FrameActionsTest, ActionsAreWrittenAndReadBackWithTheTree) {
  // Each action of "Глава" to another line; the subframe counts as a line.
  const std::vector<std::int32_t> values = {1, 0, 2, -1, 0};
  // Each action is run through the workspace as its own undo step.
  for (int action = 0; action < kActionCount; ++action) {
    ASSERT_TRUE(workspace
                    ->Run(MakeActionEdit(project().Frame(2), action,
                                         values[static_cast<std::size_t>(action)]))
                    .ok());
  }
  const gamedata::IniDocument ini = gamedata::IniDocument::Load(Dialog("Глава"));
  EXPECT_EQ(ini.ReadString("действия", "ответ1"), "1");
  // Actions are stored as plain numbers in the действия section, -1 included.
  EXPECT_EQ(ini.ReadString("действия", "диалог"), "0");
  EXPECT_EQ(ini.ReadString("действия", "ответ4"), "-1");
  const gamedata::DialogRecord record = Record(2);
  for (int action = 0; action < kActionCount; ++action) {
    EXPECT_EQ(StoredAction(record, action), values[static_cast<std::size_t>(action)]);
  }
  // The rest of the record is untouched.
  EXPECT_EQ(record.message, "Глава");
}

TEST_F(FrameActionsTest, PointsRuleValues) {
  // Each rule differs from the one before it, so every read checks a fresh write.
  for (const std::int32_t rule : {0, 2, 1}) {
    ASSERT_TRUE(workspace->Run(MakePointsRuleEdit(project().Frame(0), rule)).ok());
    EXPECT_EQ(gamedata::IniDocument::Load(Dialog("Пролог")).ReadString("действия", "очки"),
              std::to_string(rule));
    EXPECT_EQ(Record(0).points_rule, rule);
  }
}

TEST_F(FrameActionsTest, UndoThenRedoIsExact) {
  // LF line ends and an odd key in the file must survive both ways.
  fixture.folder.WriteText("Игры/Сказка/Кадры/Встреча/диалог.ini",
                           "[действия]\nответ2=7\n; заметка\n[диалог]\nдиалог=x");
  editor_testing::ExpectExactUndoRedo(*workspace, MakeActionEdit(project().Frame(1), 1, 2),
                                      {Dialog("Встреча")});
  editor_testing::ExpectExactUndoRedo(*workspace, MakePointsRuleEdit(project().Frame(1), 0),
                                      {Dialog("Встреча")});
}

TEST_F(FrameActionsTest, AFrameWithoutFolderNameIsRefused) {
  // Frame 7 has no folder name, so Run fails and pushes nothing onto the undo stack.
  const gamedata::Status refused = workspace->Run(MakeActionEdit(project().Frame(7), 0, 1));
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(workspace->undo_stack().count(), 0);
}

TEST_F(FrameActionsTest, AMissingFrameFolderFailsWithTheWriteMessage) {
  // Removing Глава's folder makes the write fail, and the edit does not create the folder again.
  fs::remove_all(fixture.folder / "Игры/Сказка/Кадры/Глава");
  const gamedata::Status failed = workspace->Run(MakeActionEdit(project().Frame(2), 0, 1));
  ASSERT_FALSE(failed.ok());
  EXPECT_NE(failed.message().find("Unable to write to"), std::string::npos);
  EXPECT_FALSE(fs::exists(fixture.folder / "Игры/Сказка/Кадры/Глава"));
}

}  // namespace
}  // namespace editor
