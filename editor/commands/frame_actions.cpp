/*
 * Maps the five frame actions to their INI keys, random list targets and record fields. It also
 * builds the undoable edits that write an action, or the points rule, into the frame's dialog
 * record through MakeFrameIniEdit.
 */
#include "editor/commands/frame_actions.h"

#include "editor/commands/frame_ini_edit.h"
#include "gamedata/game_folder.h"
#include "gamedata/ini_file.h"

namespace editor {

namespace keys = gamedata::dialog_keys;

// Action 4 is the dialog click; actions 0 to 3 index the answer keys.
std::string_view ActionKey(int action) {
  return action == kDialogAction ? keys::kMessage
                                 : keys::kAnswers.at(static_cast<std::size_t>(action));
}

// Answer targets are numbered from 1, so action 0 gives AnswerRandomTarget(1) and action 3 gives
// AnswerRandomTarget(4).
std::string ActionRandomTarget(int action) {
  return action == kDialogAction ? std::string(gamedata::kDialogRandomTarget)
                                 : gamedata::AnswerRandomTarget(action + 1);
}

std::int32_t StoredAction(const gamedata::DialogRecord& record, int action) {
  return action == kDialogAction ? record.dialog_action
                                 : record.answer_actions.at(static_cast<std::size_t>(action));
}

std::unique_ptr<EditorCommand> MakeActionEdit(const std::optional<EditedFrame>& frame, int action,
                                              std::int32_t value) {
  const QString text = action == kDialogAction
                           ? QStringLiteral("Действие диалога")
                           : QStringLiteral("Действие ответа %1").arg(action + 1);
  // The lambda keeps its own copy of the key, not a view into the key table.
  const std::string key(ActionKey(action));
  return MakeFrameIniEdit(frame, gamedata::names::kDialogRecord, text,
                          [key, value](gamedata::IniDocument& ini) {
                            ini.WriteInt(keys::kActionsSection, key, value);
                          });
}

std::unique_ptr<EditorCommand> MakePointsRuleEdit(const std::optional<EditedFrame>& frame,
                                                  std::int32_t rule) {
  return MakeFrameIniEdit(frame, gamedata::names::kDialogRecord, QStringLiteral("Очки"),
                          [rule](gamedata::IniDocument& ini) {
                            ini.WriteInt(keys::kActionsSection, keys::kPoints, rule);
                          });
}

}  // namespace editor
