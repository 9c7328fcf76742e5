// razvilka-build [--web] [--runtime DIR] [--player FILE] GAME_FOLDER OUT_DIR:
// builds a game folder into OUT_DIR so that it plays on its own, with the
// desktop player or (--web) in a browser, where OUT_DIR.zip is written too.
// Exit status: 0 when built, 1 when the build failed, 2 on misuse.
#include <QCoreApplication>
#include <QLibraryInfo>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "editor/build/game_build.h"
#include "editor/build/web_build.h"

namespace fs = std::filesystem;

namespace {

struct Arguments {
  bool web = false;
  fs::path runtime;
  fs::path player;  // none given: InstalledOrBuiltPlayer()
  fs::path game;
  fs::path target;
};

int Usage() {
  std::fprintf(stderr,
               "usage: razvilka-build [--web] [--runtime DIR] [--player FILE] GAME_FOLDER "
               "OUT_DIR\n");
  return 2;
}

// False on misuse.
bool Parse(int argc, char* argv[], Arguments& arguments) {
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool has_value = i + 1 < argc;
    if (argument == "--web") {
      arguments.web = true;
    } else if (argument == "--runtime" && has_value) {
      arguments.runtime = argv[++i];
    } else if (argument == "--player" && has_value) {
      arguments.player = argv[++i];
    } else if (!argument.empty() && argument.front() != '-' && positional < 2) {
      (positional++ == 0 ? arguments.game : arguments.target) = fs::path(argument);
    } else {
      return false;
    }
  }
  return positional == 2;
}

// The player that a desktop build copies: the installed one beside this
// program, or the one of the build tree it was built in.
fs::path InstalledOrBuiltPlayer() {
  const fs::path installed =
      fs::path(QCoreApplication::applicationDirPath().toStdString()) / "razvilka-player";
  std::error_code error;
  return fs::is_regular_file(installed, error) ? installed : fs::path(RAZVILKA_DEFAULT_PLAYER);
}

// The game's name: its folder's, also for a path that ends in "/".
std::string GameName(const fs::path& folder) {
  std::error_code error;
  const fs::path absolute = fs::absolute(folder, error).lexically_normal();
  const fs::path named = absolute.has_filename() ? absolute : absolute.parent_path();
  return named.filename().string();
}

}  // namespace

int main(int argc, char* argv[]) {
  Arguments arguments;
  if (!Parse(argc, argv, arguments)) {
    return Usage();
  }
  std::error_code error;
  if (!fs::is_directory(arguments.game, error)) {
    std::fprintf(stderr, "razvilka-build: %s is no folder\n", arguments.game.c_str());
    return 2;
  }
  const QCoreApplication application(argc, argv);
  gamedata::Status built = gamedata::Status::Ok();
  if (arguments.web) {
    const fs::path runtime =
        arguments.runtime.empty()
            ? editor::DefaultWebRuntime(QCoreApplication::applicationDirPath().toStdString())
            : arguments.runtime;
    built =
        editor::BuildWebGame({arguments.game, GameName(arguments.game), runtime}, arguments.target);
  } else {
    editor::BuildSource source;
    source.game_folder = arguments.game;
    source.game_name = GameName(arguments.game);
    source.player = arguments.player.empty() ? InstalledOrBuiltPlayer() : arguments.player;
    source.qt_plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
    const std::atomic<bool> cancel{false};
    built = editor::BuildGameFolder(
        source, arguments.target, [](const editor::BuildProgress&) {}, cancel);
  }
  if (!built.ok()) {
    std::fprintf(stderr, "razvilka-build: %s\n", built.message().c_str());
    return 1;
  }
  std::printf("%s\n", arguments.target.c_str());
  if (arguments.web) {
    std::printf("%s\n", editor::WebArchivePath(arguments.target).c_str());
  }
  return 0;
}
