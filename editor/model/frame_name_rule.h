#pragma once

#include <string_view>

#include "editor/model/frame_tree.h"
#include "gamedata/status.h"

namespace editor {

enum class FrameNaming { kNew, kRename };

// `FrameNameRule`: a frame name is refused when the tree already holds it
// (exactly, the renamed item included), when it begins with a blank, holds
// "\" or "/", or, for a new frame, holds "-". Since the name is also the
// frame's folder and a line of "Кадры.txt", it must besides be one plain
// folder name (not empty, not "." or "..", no control characters, no blank
// at its end) that Windows-1251 can write.
gamedata::Status CheckFrameName(const FrameTree& tree, std::string_view name, FrameNaming naming);

}  // namespace editor
