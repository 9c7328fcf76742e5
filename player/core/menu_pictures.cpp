/*
 * Looks up the six menu pictures in the game folder. A path is kept only where the folder resolves
 * the name and the file is readable; otherwise the field stays empty.
 */
#include "player/core/menu_pictures.h"

namespace player {

namespace names = gamedata::names;

MenuPictures MenuPictures::Find(const gamedata::GameFolder& folder) {
  // Mirrors `GameSession`'s readable-path check, so an unresolvable name and an unreadable file
  // both give nothing.
  const auto readable = [&folder](std::string_view name) -> std::optional<std::filesystem::path> {
    const auto path = folder.Resolve(name);
    return path ? folder.Readable(*path) : std::nullopt;
  };
  MenuPictures pictures;
  pictures.background = readable(names::kMenuBackground);
  pictures.continue_game = readable(names::kMenuContinue);
  pictures.new_game = readable(names::kMenuNewGame);
  pictures.save = readable(names::kMenuSave);
  pictures.load = readable(names::kMenuLoad);
  pictures.exit = readable(names::kMenuExit);
  return pictures;
}

}  // namespace player
