/*
 * Turns the player's arguments into the game folder to play. More than one argument is refused.
 * With none, the player either asks for a folder or uses its executable's own folder. A named
 * folder must exist and is made absolute and normal.
 */
#include "player/core/game_folder_choice.h"

#include <system_error>

namespace player {

namespace fs = std::filesystem;

gamedata::Result<GameFolderChoice> ChooseGameFolder(const std::vector<std::string>& arguments,
                                                    const fs::path& executable) {
  if (arguments.size() > 1) {
    return gamedata::Status::Error(
        "Проигрывателю можно назвать только одну папку игры: razvilka-player [ПАПКА_ИГРЫ]");
  }
  if (arguments.empty()) {
    // Started under the installed name with no argument, the caller shows a folder dialog, and the
    // returned folder stays empty.
    if (executable.filename() == kInstalledPlayerName) {
      return GameFolderChoice{{}, true};
    }
    return GameFolderChoice{executable.parent_path(), false};
  }
  std::error_code error;
  const fs::path folder = fs::absolute(fs::path(arguments.front()), error);
  // A failing `absolute` and a path that is no directory give the same refusal; `error` is reused
  // by the `is_directory` check.
  if (error || !fs::is_directory(folder, error)) {
    return gamedata::Status::Error("Папка игры не найдена: " + arguments.front());
  }
  // "game/" and "game" name the same folder, and its name stays its last part.
  fs::path normal = folder.lexically_normal();
  // `lexically_normal` keeps a trailing separator, so "/g/game/" has an empty filename; its parent
  // path "/g/game" has the filename "game".
  if (!normal.has_filename() && normal.has_parent_path()) {
    normal = normal.parent_path();
  }
  return GameFolderChoice{normal, false};
}

}  // namespace player
