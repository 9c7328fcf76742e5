#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// "?" + name + "?": what a text holds to show the variable's value.
std::string VariableToken(std::string_view name);

// Whether the value edit's hint tells the numeric limit: a text of digits,
// "." and "," only, not empty.
bool LooksNumericValue(std::string_view text);

}  // namespace editor
