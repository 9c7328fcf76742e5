#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/status.h"
#include "gamedata/variables.h"

namespace gamedata {

class GameFolder;
class IniDocument;

// `GameSettings`, "Настройки.ini": how the points are shown, and the menu's
// background colour.
struct GameSettings {
  std::string points_caption = "Очки:";
  std::int32_t points_colour = 0;
  bool points_in_menu = true;
  bool points_in_frames = true;
  std::int32_t background_colour = 0;

  // A missing file gives every default.
  static GameSettings Load(const GameFolder& folder);
  static GameSettings Read(const IniDocument& ini);
  // The points display as the project settings apply it: caption, colour,
  // "in the menu" and "in frames" as 1 or 0, in this order. The background
  // colour is left as the file has it, since no editor window sets it.
  void WritePointsDisplay(IniDocument& ini) const;
};

// "Переменные.txt": the variable names; a missing file is an empty list.
std::vector<std::string> LoadVariableNames(const GameFolder& folder);
// The first `max_count` names only: the player needs no more than it has
// value slots for.
std::vector<std::string> LoadVariableNames(const GameFolder& folder, std::size_t max_count);

// `SavedGame`, "игра.ini": the one saved game of a game folder.
struct SavedGame {
  std::int32_t frame = -1;
  std::int32_t points = 0;
  std::string music_path;  // relative to the game folder, in the format's spelling
  VariableValues values;

  // Writes every key in its order, all or nothing. A failure is "Unable to
  // write to <path>", and the file stays as it was. Temporary files that an
  // interrupted save left beside the file are removed.
  Status Write(const std::filesystem::path& path) const;
  // The same over `base`, the document the file is taken to hold: the caller
  // passes an empty one where the entry at `path` may not be read.
  Status Write(const std::filesystem::path& path, IniDocument base) const;

  // Reads a saved game; each missing key keeps what `current` holds, except
  // the frame (1) and the points (0).
  static SavedGame Read(const std::filesystem::path& path, const SavedGame& current);
  static SavedGame Read(const IniDocument& ini, const SavedGame& current);
};

}  // namespace gamedata
