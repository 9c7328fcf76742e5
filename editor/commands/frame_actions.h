#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editor/commands/editor_command.h"
#include "editor/model/edited_frame.h"
#include "gamedata/frame_record.h"

namespace editor {

// The five actions of a frame, [действия] of "диалог.ini": answers 1 to 4,
// then a click on the dialog.
inline constexpr int kActionCount = 5;
inline constexpr int kDialogAction = 4;

// "ответ1" to "ответ4", "диалог".
std::string_view ActionKey(int action);
// The action's random list target: "Ответ 1" to "Ответ 4", "Диалог".
std::string ActionRandomTarget(int action);
// The action as the record stores it.
std::int32_t StoredAction(const gamedata::DialogRecord& record, int action);

// Writes `value` (a frame index, or -1 for the random list) under the
// action's key of the frame's "диалог.ini".
std::unique_ptr<EditorCommand> MakeActionEdit(const std::optional<EditedFrame>& frame, int action,
                                              std::int32_t value);
// Writes the points rule (0 "+1", 1 "Не изменять", 2 "-1") under "очки".
std::unique_ptr<EditorCommand> MakePointsRuleEdit(const std::optional<EditedFrame>& frame,
                                                  std::int32_t rule);

}  // namespace editor
