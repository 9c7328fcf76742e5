/*
 * Builds a browser version of a game. CheckTarget vets the output folder, ReadRuntime loads the
 * web player's top-level files, and PackGameFiles reads the game's files minus the desktop
 * player's. BuildWebGame then appends those game files as one generated script, writes every entry
 * into the target folder, and packs the same entries into a ZIP beside it. Every input is read and
 * checked before any folder is created, so a build that fails on its inputs writes nothing. Both
 * lists are sorted by name, so the same inputs give the same output.
 */
#include "editor/build/web_build.h"
#include "editor/build/build_messages.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "editor/build/game_data_script.h"
#include "editor/build/game_files.h"
#include "editor/build/player_runtime.h"
#include "editor/build/zip_archive.h"
#include "editor/io/file_helpers.h"
#include "editor/io/file_messages.h"
#include "gamedata/file_io.h"
#include "gamedata/game_folder.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

namespace {

// The desktop player's files in a built game, which a browser cannot use.
bool IsDesktopRuntime(const GameFile& file) {
  // The first component of the path inside the game decides: everything under "lib" or "plugins"
  // at any depth is dropped, e.g. "plugins/platforms/libqxcb.so", while "pictures/lib/x.png" stays
  // because its first component is "pictures".
  const std::string top = file.relative.begin()->string();
  // True only for a file directly in the game folder, so "qt.conf", the launchers and the debug
  // executable are dropped only there; a file of such a name in a subfolder is packed. Any file
  // marked executable is dropped wherever it lies.
  const bool in_top = std::next(file.relative.begin()) == file.relative.end();
  return file.executable || top == runtime_names::kLibraries || top == runtime_names::kPlugins ||
         (in_top &&
          (top == runtime_names::kQtConf || top == runtime_names::kLauncherScript ||
           top == runtime_names::kLauncherEntry || top == gamedata::names::kDebugExecutable));
}

// Whatever made the read fail, it is reported as a generic I/O error that names the path.
std::string ReadProblem(const fs::path& path) {
  return FileProblem(file_messages::kCannotReadFile, path,
                     std::make_error_code(std::errc::io_error));
}

// Reads every kept game file whole into memory; the first unreadable one aborts the whole pack and
// names its path.
gamedata::Result<std::vector<PackedFile>> PackGameFiles(const fs::path& game_folder) {
  gamedata::Result<GameFiles> listed = ListGameFiles(game_folder);
  if (!listed) {
    return listed.status();
  }
  std::vector<PackedFile> packed;
  for (const GameFile& file : listed->files) {
    if (IsDesktopRuntime(file)) {
      continue;
    }
    auto bytes = gamedata::ReadFileBytes(file.source, gamedata::kWholeFileByteLimit);
    if (!bytes) {
      return Status::Error(ReadProblem(file.source));
    }
    // generic_string puts "/" between folders on any platform.
    packed.push_back({file.relative.generic_string(), std::move(*bytes)});
  }
  // The same game packs the same way, whatever order the folder lists in.
  std::sort(packed.begin(), packed.end(),
            [](const PackedFile& a, const PackedFile& b) { return a.path < b.path; });
  return packed;
}

// The runtime's files, by name; the page and the core must be among them.
gamedata::Result<std::vector<ZipEntry>> ReadRuntime(const fs::path& runtime) {
  std::vector<ZipEntry> files;
  std::error_code error;
  // Only regular files directly in the runtime folder are taken, keyed by file name; subfolders
  // and symlinks are skipped.
  for (const fs::directory_entry& entry : fs::directory_iterator(runtime, error)) {
    if (entry.is_regular_file(error) && !entry.is_symlink(error)) {
      auto bytes = gamedata::ReadFileBytes(entry.path(), gamedata::kWholeFileByteLimit);
      if (!bytes) {
        return Status::Error(ReadProblem(entry.path()));
      }
      files.push_back({entry.path().filename().string(), std::move(*bytes)});
    }
  }
  const auto has = [&files](std::string_view name) {
    return std::any_of(files.begin(), files.end(),
                       [name](const ZipEntry& file) { return file.name == name; });
  };
  // A failed listing, or a runtime lacking the page or the core, is reported as no runtime at all,
  // naming the folder.
  if (error || !has(web_names::kPage) || !has(web_names::kCore)) {
    return Status::Error(build_messages::NoWebRuntime(runtime));
  }
  // Sorted by name, so the folder and the archive list the runtime the same way on every build.
  std::sort(files.begin(), files.end(),
            [](const ZipEntry& a, const ZipEntry& b) { return a.name < b.name; });
  return files;
}

// An empty or missing folder, or one that an earlier web build wrote.
Status CheckTarget(const fs::path& target, const fs::path& game_folder) {
  std::error_code error;
  // The game folder must exist to be canonicalized; the target goes through weakly_canonical, so a
  // target not yet created can still be compared with it.
  const fs::path game = fs::canonical(game_folder, error);
  if (error) {
    return Status::Error(FileProblem(build_messages::kNoGameFolder, game_folder, error));
  }
  if (IsInside(fs::weakly_canonical(target, error), game)) {
    return Status::Error(build_messages::TargetInsideGame(target));
  }
  // A non-empty target is accepted only when it already holds "game-data.js", taken as the mark of
  // an earlier web build.
  if (fs::exists(target, error) && !fs::is_empty(target, error) &&
      !fs::exists(target / web_names::kGameData, error)) {
    return Status::Error(build_messages::WebTargetNotEmpty(target));
  }
  return Status::Ok();
}

}  // namespace

fs::path DefaultWebRuntime(const fs::path& program_folder) {
  // A set, non-empty RAZVILKA_WEB_RUNTIME wins with no check that the folder exists; ReadRuntime
  // reports it later if it does not.
  const char* configured = std::getenv("RAZVILKA_WEB_RUNTIME");
  if (configured != nullptr && *configured != '\0') {
    return fs::path(configured);
  }
  const fs::path beside = program_folder / web_names::kRuntimeFolder;
  // E.g. a program in /usr/bin gives /usr/share/razvilka-web once ".." is folded away.
  const fs::path installed =
      (program_folder / ".." / web_names::kInstalledRuntimeFolder).lexically_normal();
  std::error_code error;
  // The installed folder is chosen only when the build-tree folder is absent and the installed one
  // exists; with neither, the build-tree path is returned, so the later error names it.
  return !fs::is_directory(beside, error) && fs::is_directory(installed, error) ? installed
                                                                                : beside;
}

fs::path WebArchivePath(const fs::path& target) {
  // A trailing separator leaves no filename: "out/game/" and "out/game" both give "out/game.zip".
  const fs::path folder = target.has_filename() ? target : target.parent_path();
  return folder.parent_path() / (folder.filename().string() + ".zip");
}

Status BuildWebGame(const WebBuildSource& source, const fs::path& requested_target) {
  // Strips a trailing separator, e.g. "build/web/" becomes "build/web", so the folder and
  // WebArchivePath agree; a bare root has no relative path and is kept as it is.
  const fs::path target = requested_target.has_filename() || !requested_target.has_relative_path()
                              ? requested_target
                              : requested_target.parent_path();
  if (Status checked = CheckTarget(target, source.game_folder); !checked.ok()) {
    return checked;
  }
  gamedata::Result<std::vector<ZipEntry>> files = ReadRuntime(source.runtime);
  if (!files) {
    return files.status();
  }
  gamedata::Result<std::vector<PackedFile>> game = PackGameFiles(source.game_folder);
  if (!game) {
    return game.status();
  }
  // The generated script is appended after ReadRuntime's sort, so it comes last in both the folder
  // and the archive.
  files->push_back({std::string(web_names::kGameData), GameDataScript(source.game_name, *game)});
  // The folder is created only now, after the runtime and the game have both been read.
  if (Status made = ForceFolderPath(target); !made.ok()) {
    return made;
  }
  for (const ZipEntry& file : *files) {
    if (Status written = WriteWholeFile(target / file.name, file.bytes); !written.ok()) {
      return written;
    }
  }
  // The archive holds exactly the entries just written to the folder, with the same names and
  // order.
  gamedata::Result<std::string> archive = MakeZipArchive(*files);
  if (!archive) {
    return archive.status();
  }
  return WriteWholeFile(WebArchivePath(target), *archive);
}

}  // namespace editor
