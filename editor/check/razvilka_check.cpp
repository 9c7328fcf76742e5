// razvilka-check GAME_FOLDER: lists what would stop a player in a game
// folder (a project's or a built game's): actions and random-list lines that
// lead to no frame, frames that cannot be reached or left, missing pictures.
// Exit status: 0 when nothing is found, 1 when something is, 2 on misuse.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "editor/check/story_check.h"
#include "gamedata/game_folder.h"

namespace fs = std::filesystem;

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: razvilka-check GAME_FOLDER\n");
    return 2;
  }
  const fs::path folder = argv[1];
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    std::fprintf(stderr, "razvilka-check: %s is no folder\n", argv[1]);
    return 2;
  }
  const auto findings = editor::CheckStory(gamedata::GameFolder(folder));
  for (const editor::StoryFinding& finding : findings) {
    std::printf("%s\n", editor::FormatFinding(finding).c_str());
  }
  return findings.empty() ? 0 : 1;
}
