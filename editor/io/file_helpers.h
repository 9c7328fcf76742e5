#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "gamedata/game_folder.h"
#include "gamedata/status.h"

namespace editor {

// The editor's file helpers. Each reports what failed, with the path and the
// system's reason, instead of carrying on silently.

// Copies a file over `destination` (atomically) and gives the copy the
// source's modification time. Only regular files are copied: a link or a
// device is refused.
gamedata::Status CopyFileKeepDate(const std::filesystem::path& source,
                                  const std::filesystem::path& destination);

// Removes a folder with everything in it. Links inside are removed, never
// followed.
gamedata::Status DeleteFolderTree(const std::filesystem::path& folder);

// Creates every missing folder along `path`.
gamedata::Status ForceFolderPath(const std::filesystem::path& path);

// Copies every file and folder of `source` into `destination`, keeping the
// dates; an existing file of the same name is replaced. Links are skipped,
// so nothing outside `source` is copied.
gamedata::Status CopyFolderContents(const std::filesystem::path& source,
                                    const std::filesystem::path& destination);

// Writes a whole file atomically; the failure names the file and the reason.
gamedata::Status WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Renames a folder within its parent. Refuses to replace an existing entry.
gamedata::Status RenameFolder(const std::filesystem::path& from, const std::filesystem::path& to);

// Moves a folder to a place that does not exist yet, by renaming it, or by
// copying and deleting it when the place lies on another file system.
gamedata::Status MoveFolder(const std::filesystem::path& from, const std::filesystem::path& to);

// Whether an entry of that name exists (a link that leads nowhere too), and
// whether it is a folder itself, not a link to one: nothing is followed.
bool EntryExists(const std::filesystem::path& path);
bool IsFolderEntry(const std::filesystem::path& path);

// Whether `path`, existing or not, lies in the game folder with no link on
// its way leading out: the nearest part of it that exists is held by the
// folder (GameFolder::HoldsFolder).
bool HeldByGame(const gamedata::GameFolder& game, const std::filesystem::path& path);

// A path as every message of the editor shows it: in double quotes.
std::string QuotedPath(const std::filesystem::path& path);

// The message of a failed file operation: what (from file_messages.h), the
// path and the reason.
std::string FileProblem(std::string_view what, const std::filesystem::path& path,
                        const std::error_code& error);

}  // namespace editor
