/*
 * Refuses a frame name with the one shared bad-name message whichever rule fails; the hyphen rule
 * alone applies only to new frames.
 */
#include "editor/model/frame_name_rule.h"

#include "editor/model/messages.h"
#include "editor/model/names.h"

namespace editor {

gamedata::Status CheckFrameName(const FrameTree& tree, std::string_view name, FrameNaming naming) {
  const bool refused = tree.Find(name).has_value() || !IsPlainFolderName(name) ||
                       !FitsWindows1251(name) ||
                       (naming == FrameNaming::kNew && name.find('-') != std::string_view::npos);
  return refused ? gamedata::Status::Error(std::string(messages::kBadFrameName))
                 : gamedata::Status::Ok();
}

}  // namespace editor
