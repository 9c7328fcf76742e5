#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/result.h"

namespace player {

// The name the player is installed under system-wide. Started under it with
// no game named, it asks for one: the folder that holds it is no game.
inline constexpr char kInstalledPlayerName[] = "razvilka-player";

// The game a player was started on.
struct GameFolderChoice {
  std::filesystem::path folder;  // empty when `ask` is set
  bool ask = false;              // the user chooses the folder in a dialog
};

// The game folder a player plays, from its arguments (the program's name
// left out): the one folder named there, or without one the folder of its
// executable, as for "Запуск игры.exe" in a game folder. A named folder that
// does not exist, or more than one argument, is refused with a message.
gamedata::Result<GameFolderChoice> ChooseGameFolder(const std::vector<std::string>& arguments,
                                                    const std::filesystem::path& executable);

}  // namespace player
