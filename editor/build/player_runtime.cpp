/*
 * Gathers what the player needs beside it on another machine. The launcher script and desktop
 * entry are always included. For a dynamically linked player, the Qt plugins named in
 * kPlayerPlugins are added, along with every non-system library of the player and of those
 * plugins, each soname once, and qt.conf last.
 */
#include "editor/build/player_runtime.h"

#include <set>
#include <system_error>

#include "editor/build/build_messages.h"
#include "editor/build/launcher.h"
#include "editor/build/linked_libraries.h"
#include "editor/io/file_helpers.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Result;
using gamedata::Status;

Result<PlayerRuntime> ResolvePlayerRuntime(const fs::path& player, const fs::path& qt_plugins,
                                           std::string_view game_name) {
  PlayerRuntime runtime;
  // Both launcher texts are marked executable; qt.conf, added at the end, is not.
  runtime.generated = {
      {std::string(runtime_names::kLauncherScript), LauncherScript(), true},
      {std::string(runtime_names::kLauncherEntry), LauncherEntry(game_name), true},
  };
  Result<std::vector<LinkedLibrary>> listed = ListLinkedLibraries(player);
  if (!listed) {
    return listed.status();
  }
  std::vector<LinkedLibrary> libraries = std::move(*listed);
  // No linked libraries means the player is static: no plugins, no libraries and no qt.conf are
  // added.
  if (libraries.empty()) {
    return runtime;
  }
  for (const std::string_view plugin : kPlayerPlugins) {
    const fs::path source = qt_plugins / fs::path(std::string(plugin));
    std::error_code error;
    if (!fs::is_regular_file(source, error)) {
      return Status::Error(FileProblem(build_messages::kNoQtPlugin, source,
                                       std::make_error_code(std::errc::no_such_file_or_directory)));
    }
    runtime.files.push_back(
        {source, std::string(runtime_names::kPlugins) + "/" + std::string(plugin), {}});
    // The plugins' libraries are appended to the same list, so the loop below handles the player's
    // and theirs together.
    Result<std::vector<LinkedLibrary>> more = ListLinkedLibraries(source);
    if (!more) {
      return more.status();
    }
    libraries.insert(libraries.end(), more->begin(), more->end());
  }
  std::set<std::string> taken;
  for (const LinkedLibrary& library : libraries) {
    // The first entry of a soname wins; later ones from other binaries are skipped.
    if (IsSystemLibrary(library.soname) || !taken.insert(library.soname).second) {
      continue;
    }
    std::error_code error;
    // Resolves links so that the real file is copied, stored under its soname in the libraries
    // folder.
    const fs::path source = fs::canonical(library.path, error);
    if (error) {
      return Status::Error(FileProblem(build_messages::kNoPlayerLibrary, library.path, error));
    }
    RuntimeFile file{source, std::string(runtime_names::kLibraries) + "/" + library.soname,
                     FindRunPathStrings(source)};
    // Every search path must be long enough for OwnRunPath's replacement; checking here fails the
    // build before any file is written.
    for (const RunPathString& run_path : file.run_paths) {
      if (!OwnRunPath(run_path.length)) {
        return Status::Error(build_messages::LibraryCannotLookBeside(library.soname));
      }
    }
    runtime.files.push_back(std::move(file));
  }
  runtime.generated.push_back({std::string(runtime_names::kQtConf), QtConf(), false});
  return runtime;
}

}  // namespace editor
