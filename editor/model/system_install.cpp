/*
 * Detects a system-wide install from where the running program lies, and supplies its player to
 * the user's copy. FindSystemInstall accepts the shared data folder only together with the
 * installed player beside the programs. ProvideInstalledPlayer then copies that player into the
 * user's copy and into listed projects that have none, using CopyPlayer for each copy.
 */
#include "editor/model/system_install.h"

#include <string>
#include <system_error>

#include "editor/io/file_helpers.h"
#include "editor/model/installation.h"
#include "editor/model/project_list.h"
#include "gamedata/game_folder.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

namespace {

// Relative to the folder of the programs, so that any install prefix works.
constexpr char kSharedData[] = "../share/razvilka";
constexpr char kInstalledPlayer[] = "razvilka-player";

Status CopyPlayer(const fs::path& player, const fs::path& destination) {
  if (Status copied = CopyFileKeepDate(player, destination); !copied.ok()) {
    return copied;
  }
  std::error_code error;
  // Execute bits are added after the copy; the error code keeps a failure here from throwing, and
  // only the copy's status is returned.
  fs::permissions(destination,
                  fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add, error);
  return Status::Ok();
}

}  // namespace

std::optional<SystemInstall> FindSystemInstall(const fs::path& executable_folder) {
  // lexically_normal folds ".." by text alone: "/usr/bin" gives "/usr/share/razvilka" without
  // following any link.
  const fs::path data = (executable_folder / kSharedData).lexically_normal();
  const fs::path player = executable_folder / kInstalledPlayer;
  std::error_code error;
  // Both must hold; a filesystem error counts as absent, and the editor is then not taken as part
  // of a system-wide install.
  if (!fs::is_directory(data / std::string(install_names::kSystemFolder), error) ||
      !fs::is_regular_file(player, error)) {
    return std::nullopt;
  }
  return SystemInstall{data, player};
}

Status ProvideInstalledPlayer(const Installation& user_copy, const fs::path& player) {
  if (Status copied = CopyPlayer(player, user_copy.Path(install_names::kPlayer)); !copied.ok()) {
    return copied;
  }
  // Read from the user copy's list file; an unreadable list gives no projects, so only the user
  // copy's player is placed.
  const ProjectList projects = ProjectList::Load(user_copy.project_list());
  for (const std::string& name : projects.names()) {
    const std::optional<fs::path> game = user_copy.GameFolder(name);
    std::error_code error;
    // Only a real folder of "Игры": a link there may lead anywhere.
    if (!game || !fs::is_directory(fs::symlink_status(*game, error))) {
      continue;
    }
    const fs::path own_player = *game / std::string(gamedata::names::kPlayerExecutable);
    // Anything already under the player's name, even a dangling link, is kept.
    if (fs::exists(fs::symlink_status(own_player, error))) {
      continue;
    }
    // The first failing copy stops the loop; projects handled before it keep their new player.
    if (Status copied = CopyPlayer(player, own_player); !copied.ok()) {
      return copied;
    }
  }
  return Status::Ok();
}

}  // namespace editor
