#include "player/core/debug_mode.h"

#include <string>

#include "gamedata/cp1251.h"
#include "gamedata/game_folder.h"

namespace player {

bool IsDebugExecutablePath(std::string_view utf8_path) {
  // Counted in characters as the desktop's single-byte paths count them.
  const std::string path = gamedata::Utf8ToCp1251(utf8_path);
  const auto dot = path.find('.');
  if (dot == std::string::npos) {
    return false;
  }
  constexpr std::size_t kBeforeDot = 7;
  const std::string tail = path.substr(dot < kBeforeDot ? 0 : dot - kBeforeDot);
  return tail == gamedata::Utf8ToCp1251(gamedata::names::kDebugExecutable);
}

}  // namespace player
