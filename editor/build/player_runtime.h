#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editor/build/elf_run_path.h"
#include "gamedata/result.h"

namespace editor {

// Folders of a built game that hold what the player needs besides the game:
// its shared libraries (the player looks for them in "lib" beside itself
// before anywhere else) and the Qt plugins it loads.
namespace runtime_names {
inline constexpr std::string_view kLibraries = "lib";
inline constexpr std::string_view kPlugins = "plugins";
inline constexpr std::string_view kQtConf = "qt.conf";
inline constexpr std::string_view kLauncherScript = "Запуск игры.sh";
inline constexpr std::string_view kLauncherEntry = "Запуск игры.desktop";
}  // namespace runtime_names

// The Qt plugins a game needs: the X11 platform and the JPEG reader.
inline constexpr std::string_view kPlayerPlugins[] = {"platforms/libqxcb.so",
                                                      "imageformats/libqjpeg.so"};

// One file of the player's runtime, copied into a built game.
struct RuntimeFile {
  std::filesystem::path source;
  std::string destination;  // relative to the game folder, "/" between folders
  // Search paths of the library, rewritten to "$ORIGIN" in the copy, so that
  // it looks for its own dependencies beside itself and nowhere else.
  std::vector<RunPathString> run_paths;
};

// A file that the build writes from scratch.
struct GeneratedFile {
  std::string destination;
  std::string bytes;
  bool executable = false;
};

struct PlayerRuntime {
  std::vector<RuntimeFile> files;
  std::vector<GeneratedFile> generated;
};

// What a built game needs beside `player` to start on a machine without Qt:
// every library that the player and the Qt plugins it loads link (found
// with ldd, system libraries aside), the plugins from `qt_plugins`,
// a "qt.conf" that keeps Qt to the game's own plugins, and a launcher that a
// file manager starts with a double click. A player that is no dynamically
// linked program needs only the launcher. No sound library goes with the
// game: the player opens the machine's own while it runs, and a game plays
// silently where there is none.
gamedata::Result<PlayerRuntime> ResolvePlayerRuntime(const std::filesystem::path& player,
                                                     const std::filesystem::path& qt_plugins,
                                                     std::string_view game_name);

}  // namespace editor
