#pragma once

#include <filesystem>
#include <optional>

#include "gamedata/game_folder.h"

namespace player {

// The menu's picture files that the game may read; nothing where the file is
// missing, so the menu keeps its built-in picture.
struct MenuPictures {
  std::optional<std::filesystem::path> background;
  std::optional<std::filesystem::path> continue_game;
  std::optional<std::filesystem::path> new_game;
  std::optional<std::filesystem::path> save;
  std::optional<std::filesystem::path> load;
  std::optional<std::filesystem::path> exit;

  static MenuPictures Find(const gamedata::GameFolder& folder);
};

}  // namespace player
