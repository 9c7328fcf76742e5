#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/status.h"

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

// A library's own search path ("RUNPATH" or "RPATH") as stored in its file.
struct RunPathString {
  std::uint64_t offset = 0;
  std::size_t length = 0;  // without the closing NUL
};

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

// Whether a library is left to the machine a game runs on: the C library and
// the dynamic loader, and the X and GL client libraries, which must match the
// machine's display and graphics drivers.
bool IsSystemLibrary(std::string_view soname);

// What a built game needs beside `player` to start on a machine without Qt
// or SDL: every library that the player and the Qt plugins it loads link
// (found with ldd, system libraries aside), the plugins from `qt_plugins`,
// a "qt.conf" that keeps Qt to the game's own plugins, and a launcher that a
// file manager starts with a double click. A player that is no dynamically
// linked program needs only the launcher.
gamedata::Status ResolvePlayerRuntime(const std::filesystem::path& player,
                                      const std::filesystem::path& qt_plugins,
                                      std::string_view game_name, PlayerRuntime* runtime);

// Libraries that ldd reports for a program or library: soname and the path it
// resolves to; an empty path for "not found".
struct LinkedLibrary {
  std::string soname;
  std::filesystem::path path;
};
gamedata::Status ListLinkedLibraries(const std::filesystem::path& binary,
                                     std::vector<LinkedLibrary>* libraries);
std::vector<LinkedLibrary> ParseLddOutput(std::string_view output);

// The search-path strings of an ELF file's dynamic section; nothing for a
// file without one or that is no 64-bit ELF file of this machine's byte
// order.
std::vector<RunPathString> FindRunPathStrings(const std::filesystem::path& elf_file);
// The bytes that replace a search path of `length` bytes: "$ORIGIN" and NULs.
// Nothing when the old path is too short to hold it.
std::optional<std::string> OwnRunPath(std::size_t length);

// The launcher texts.
std::string LauncherScript();
std::string LauncherEntry(std::string_view game_name);
std::string QtConf();

}  // namespace editor
