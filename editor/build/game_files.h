#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "gamedata/result.h"

namespace editor {

// A file of the game folder that a build takes along.
struct GameFile {
  std::filesystem::path source;
  std::filesystem::path relative;  // inside the game folder
  std::uint64_t size = 0;
  bool executable = false;
};

struct GameFiles {
  std::vector<std::filesystem::path> folders;  // relative, parents first
  std::vector<GameFile> files;
};

// What every build takes from a game folder: its own files and folders, but
// no links, no hidden files, not the saved game of the author's test runs and
// not the player (each build brings its own).
gamedata::Result<GameFiles> ListGameFiles(const std::filesystem::path& game_folder);

// Whether `path` is `folder` or lies under it, compared part by part (both
// already made canonical by the caller).
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace editor
