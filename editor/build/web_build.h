#pragma once

#include <filesystem>
#include <string>

#include "gamedata/status.h"

namespace editor {

// What a web build packs: the game folder, and the web player's runtime (the
// core in WebAssembly, the page's scripts, styles and font), laid out by
// scripts/build-web.sh.
struct WebBuildSource {
  std::filesystem::path game_folder;
  std::string game_name;  // the page's title; the browser keeps the saved game under it
  std::filesystem::path runtime;
};

namespace web_names {
inline constexpr std::string_view kRuntimeFolder = "web-runtime";
inline constexpr std::string_view kInstalledRuntimeFolder = "share/razvilka-web";
inline constexpr std::string_view kPage = "index.html";
inline constexpr std::string_view kCore = "razvilka-core.js";
inline constexpr std::string_view kGameData = "game-data.js";
}  // namespace web_names

// Where the web player's runtime lies for a program in `program_folder`:
// `RAZVILKA_WEB_RUNTIME` when it is set, otherwise "web-runtime" beside it
// (the build tree) or "../share/razvilka-web" (an installation under any
// prefix).
std::filesystem::path DefaultWebRuntime(const std::filesystem::path& program_folder);

// The archive that a web build writes beside its folder: the folder's name
// and ".zip".
std::filesystem::path WebArchivePath(const std::filesystem::path& target);

// `BuildWebGame`: writes into `target` a page that plays the game in a
// browser, from a static web server or opened straight from disk, and the
// same files as a ZIP archive beside it (WebArchivePath) for game sites. The
// game's files travel inside "game-data.js"; the desktop player's files of a
// built game stay behind. A target inside the game folder, or one that holds
// anything but an earlier web build, is refused.
gamedata::Status BuildWebGame(const WebBuildSource& source, const std::filesystem::path& target);

}  // namespace editor
