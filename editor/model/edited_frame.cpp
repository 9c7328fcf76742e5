/*
 * Finds a named file of the edited frame inside its folder.
 */
#include "editor/model/edited_frame.h"

#include "gamedata/game_folder.h"

namespace editor {

std::filesystem::path EditedFrame::File(std::string_view file_name) const {
  return gamedata::FindEntry(folder, file_name);
}

}  // namespace editor
