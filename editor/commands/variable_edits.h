#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/commands/editor_command.h"
#include "editor/model/edited_frame.h"

namespace editor {

class Project;

// The edits of the game's variables: the list "Переменные.txt" and a
// frame's "переменные.ini".

// Appends `name` to `names` and writes "Переменные.txt" whole; in the frame
// (when there is one) the variable's section gets "действие" 1 unless it
// has an operation already.
std::unique_ptr<EditorCommand> MakeVariableAdditionEdit(const Project& project,
                                                        const std::optional<EditedFrame>& frame,
                                                        std::vector<std::string> names,
                                                        const std::string& name);
// Removes line `position` of `names` and writes "Переменные.txt" whole. The
// frames' settings of the variable stay in their files.
std::unique_ptr<EditorCommand> MakeVariableDeletionEdit(const Project& project,
                                                        std::vector<std::string> names,
                                                        std::size_t position);
// Writes the variable's "действие" (1 to 6) in the frame's "переменные.ini".
std::unique_ptr<EditorCommand> MakeVariableOperationEdit(const std::optional<EditedFrame>& frame,
                                                         const std::string& name,
                                                         std::int32_t operation);
// Writes the variable's "значение" as typed, in the frame's
// "переменные.ini". Typing on merges into one undo step through its merge
// key.
std::unique_ptr<FileEditCommand> MakeVariableOperandEdit(const std::optional<EditedFrame>& frame,
                                                         const std::string& name,
                                                         const std::string& operand);

}  // namespace editor
