#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "gamedata/result.h"
#include "gamedata/status.h"

namespace editor {

// How far a build has come, in files and in bytes.
struct BuildProgress {
  std::uint64_t files_done = 0;
  std::uint64_t files_total = 0;
  std::uint64_t bytes_done = 0;
  std::uint64_t bytes_total = 0;
};

// What a build copies: the project's game folder, and the editor's own player
// with what it needs to start on another machine.
struct BuildSource {
  std::filesystem::path game_folder;
  std::string game_name;
  std::filesystem::path player;      // copied as "Запуск игры.exe"
  std::filesystem::path qt_plugins;  // where the player's Qt plugins come from
  // The installation's "Игры": a build there would overwrite a project.
  std::filesystem::path projects_folder;
};

// Where a game is built when the author does not say otherwise:
// "Текстовые игры/" + the project's name in the user's home folder.
std::filesystem::path DefaultBuildTarget(const std::filesystem::path& home,
                                         std::string_view project_name);

// The target folder the author typed: a full path, or one that begins with
// "~" for the home folder. An empty or relative path is refused.
gamedata::Result<std::filesystem::path> ParseBuildTarget(std::string_view typed,
                                                         const std::filesystem::path& home);

// The message of a build that the author stopped.
std::string BuildCancelledMessage(const std::filesystem::path& target);

// `BuildGame`: copies the game into `target` so that it plays there on its
// own. Every file is written whole under a temporary name and then renamed,
// so a file in the target is always an old or a new one; a target that holds
// an earlier build is updated, and the files of frames that no longer exist
// are removed from the folders that the build owns ("Кадры", "меню",
// "звуки" and the player's runtime), nowhere else. Links in the game folder
// are not followed; the saved game "игра.ini" of test runs and hidden files
// stay behind. A target inside the game folder or among the projects is
// refused. `progress` is
// told after every file and every megabyte; `cancel` stops the copy between
// two pieces. Meant to run off the user-interface thread.
gamedata::Status BuildGameFolder(const BuildSource& source, const std::filesystem::path& target,
                                 const std::function<void(const BuildProgress&)>& progress,
                                 const std::atomic<bool>& cancel);

}  // namespace editor
