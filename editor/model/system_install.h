#pragma once

#include <filesystem>
#include <optional>

#include "gamedata/status.h"

namespace editor {

class Installation;

// An editor installed system-wide, by the package or by `cmake --install`
// into any prefix: the programs in PREFIX/bin, the installation's templates,
// pictures, help and demo game in PREFIX/share/razvilka. Nobody writes
// there; each user works in a copy of it, and the shared folder holds no
// program, so the player comes from PREFIX/bin.
struct SystemInstall {
  std::filesystem::path data_folder;  // PREFIX/share/razvilka
  std::filesystem::path player;       // PREFIX/bin/razvilka-player
};

// The system-wide install that the editor in `executable_folder` belongs to;
// nothing for an editor that runs from its own installation folder (as the
// build lays it out), or when the installed player is missing.
std::optional<SystemInstall> FindSystemInstall(const std::filesystem::path& executable_folder);

// Puts the installed player where the user's copy of the installation keeps
// it, and into every listed project that lacks one (the demo game arrives
// without it), so that new projects and built games carry the player of the
// version installed now, also after an upgrade. A player that is already in
// a project is the author's and stays.
gamedata::Status ProvideInstalledPlayer(const Installation& user_copy,
                                        const std::filesystem::path& player);

}  // namespace editor
