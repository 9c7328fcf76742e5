#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor_command.h"
#include "gamedata/frame_record.h"
#include "gamedata/variables.h"

namespace editor {

class Project;

// A game keeps the values of at most this many variables: the player has a
// slot for each position of "Переменные.txt" up to 100.
inline constexpr std::size_t kMaxVariableCount = gamedata::kVariableSlotCount;

// Why a new variable may not be called `name` beside `names`, or nothing.
// The name must be one that the format holds: it stands between two "?" in
// texts and is the section name in every frame's "переменные.ini", whose
// names are compared without regard to letter case.
std::optional<std::string_view> VariableNameRefusal(const std::vector<std::string>& names,
                                                    std::string_view name);

// The variable's operation in the frame, from its "переменные.ini"; the
// defaults for a frame without one.
gamedata::VariableOperation ReadVariableOperation(const Project& project, int frame,
                                                  std::string_view name);

// Appends `name` to `names` and writes "Переменные.txt" whole; in the frame
// (when there is one) the variable's section gets "действие" 1 unless it
// has an operation already.
std::unique_ptr<EditorCommand> MakeAddVariableCommand(const Project& project, int frame,
                                                      std::vector<std::string> names,
                                                      const std::string& name);
// Removes line `position` of `names` and writes "Переменные.txt" whole. The
// frames' settings of the variable stay in their files.
std::unique_ptr<EditorCommand> MakeDeleteVariableCommand(const Project& project,
                                                         std::vector<std::string> names,
                                                         std::size_t position);
// Writes the variable's "действие" (1 to 6) in the frame's "переменные.ini".
std::unique_ptr<EditorCommand> MakeSetVariableOperationCommand(const Project& project, int frame,
                                                               const std::string& name,
                                                               std::int32_t operation);
// Writes the variable's "значение" as typed, in the frame's
// "переменные.ini". Typing on merges into one undo step through its merge
// key.
std::unique_ptr<FileEditCommand> MakeSetVariableOperandCommand(const Project& project, int frame,
                                                               const std::string& name,
                                                               const std::string& operand);

// "?" + name + "?": what a text holds to show the variable's value.
std::string VariableToken(std::string_view name);

// Whether the value edit's hint tells the numeric limit: a text of digits,
// "." and "," only, not empty.
bool LooksNumericValue(std::string_view text);

}  // namespace editor
