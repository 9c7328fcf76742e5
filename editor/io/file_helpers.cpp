/*
 * Thin wrappers over std::filesystem and POSIX calls that turn each failure into a Status whose
 * message names the action, the quoted path and the system's reason. Existence and type checks use
 * symlink_status, so links are never followed. MoveFolder renames a folder and, across file
 * systems, falls back to CopyFolderContents (which uses ForceFolderPath and CopyFileKeepDate)
 * followed by DeleteFolderTree of the source.
 */
#include "editor/io/file_helpers.h"
#include "editor/io/file_messages.h"

#include <sys/stat.h>

#include <system_error>

#include "gamedata/file_io.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

std::string QuotedPath(const fs::path& path) {
  return "\"" + gamedata::PathForMessage(path) + "\"";
}

std::string FileProblem(std::string_view what, const fs::path& path, const std::error_code& error) {
  return std::string(what) + " " + QuotedPath(path) + ": " + error.message();
}

bool EntryExists(const fs::path& path) {
  std::error_code error;
  // A lookup that fails for any reason gives a status that exists() reports as absent.
  return fs::exists(fs::symlink_status(path, error));
}

bool IsFolderEntry(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(fs::symlink_status(path, error));
}

bool HeldByGame(const gamedata::GameFolder& game, const fs::path& path) {
  fs::path existing = path;
  // Climbs to the nearest existing ancestor. For /g/frames/new/a.txt where only /g/frames exists,
  // /g/frames is checked. The loop stops at the root, which has no relative part.
  while (!EntryExists(existing) && existing.has_relative_path()) {
    existing = existing.parent_path();
  }
  return game.HoldsFolder(existing);
}

Status WriteWholeFile(const fs::path& path, std::string_view bytes) {
  // The gamedata message already holds the reason, so only the action and the path are put before
  // it.
  if (const Status written = gamedata::WriteFileAtomically(path, bytes); !written.ok()) {
    return Status::Error(std::string(file_messages::kCannotWriteFile) + " " + QuotedPath(path) +
                         ": " + written.message());
  }
  return Status::Ok();
}

Status CopyFileKeepDate(const fs::path& source, const fs::path& destination) {
  std::error_code error;
  if (!fs::is_regular_file(fs::symlink_status(source, error))) {
    return Status::Error(
        FileProblem(file_messages::kCannotOpenFile, source,
                    error ? error : std::make_error_code(std::errc::no_such_file_or_directory)));
  }
  // Reading is capped at kWholeFileByteLimit; a larger or unreadable file gives io_error.
  const auto bytes = gamedata::ReadFileBytes(source, gamedata::kWholeFileByteLimit);
  if (!bytes) {
    return Status::Error(FileProblem(file_messages::kCannotReadFile, source,
                                     std::make_error_code(std::errc::io_error)));
  }
  if (Status written = WriteWholeFile(destination, *bytes); !written.ok()) {
    return written;
  }
  // A failure to read or set the time is ignored, since the copy itself is done.
  const fs::file_time_type time = fs::last_write_time(source, error);
  if (!error) {
    fs::last_write_time(destination, time, error);
  }
  return Status::Ok();
}

Status DeleteFolderTree(const fs::path& folder) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(folder, error);
  // A missing folder counts as already deleted.
  if (!fs::exists(status)) {
    return Status::Ok();
  }
  if (!fs::is_directory(status)) {
    return Status::Error(FileProblem(file_messages::kCannotDeleteFolder, folder,
                                     std::make_error_code(std::errc::not_a_directory)));
  }
  // remove_all removes links themselves and does not follow them.
  fs::remove_all(folder, error);
  if (error) {
    return Status::Error(FileProblem(file_messages::kCannotDeleteFolder, folder, error));
  }
  return Status::Ok();
}

Status ForceFolderPath(const fs::path& path) {
  std::error_code error;
  fs::create_directories(path, error);
  // Also catches an existing non-folder entry at `path`, which is reported as not_a_directory.
  if (error || !fs::is_directory(path, error)) {
    return Status::Error(
        FileProblem(file_messages::kCannotCreateFolder, path,
                    error ? error : std::make_error_code(std::errc::not_a_directory)));
  }
  return Status::Ok();
}

Status CopyFolderContents(const fs::path& source, const fs::path& destination) {
  std::error_code error;
  if (!fs::is_directory(fs::symlink_status(source, error))) {
    return Status::Error(
        FileProblem(file_messages::kCannotOpenFolder, source,
                    error ? error : std::make_error_code(std::errc::not_a_directory)));
  }
  if (Status made = ForceFolderPath(destination); !made.ok()) {
    return made;
  }
  for (auto it = fs::recursive_directory_iterator(source, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (error) {
      return Status::Error(FileProblem(file_messages::kCannotReadFolder, source, error));
    }
    const fs::file_status status = it->symlink_status(error);
    // Source /a with entry /a/x/y.png gives destination/x/y.png.
    const fs::path target = destination / fs::relative(it->path(), source);
    if (fs::is_directory(status)) {
      if (Status made = ForceFolderPath(target); !made.ok()) {
        return made;
      }
    } else if (fs::is_regular_file(status)) {
      if (Status copied = CopyFileKeepDate(it->path(), target); !copied.ok()) {
        return copied;
      }
    }
    // Links, devices, pipes and sockets are not part of a game.
  }
  return Status::Ok();
}

Status RenameFolder(const fs::path& from, const fs::path& to) {
  std::error_code error;
  // The check comes before the rename because a POSIX rename may silently replace an empty folder
  // at `to`.
  if (fs::exists(fs::symlink_status(to, error))) {
    return Status::Error(FileProblem(file_messages::kCannotRenameFolder, to,
                                     std::make_error_code(std::errc::file_exists)));
  }
  fs::rename(from, to, error);
  if (error) {
    return Status::Error(FileProblem(file_messages::kCannotRenameFolder, from, error));
  }
  return Status::Ok();
}

Status MoveFolder(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(to, error))) {
    return Status::Error(FileProblem(file_messages::kCannotMoveFolder, to,
                                     std::make_error_code(std::errc::file_exists)));
  }
  fs::rename(from, to, error);
  // Only a cross-device failure falls back to copying; success and every other error return here.
  if (error != std::errc::cross_device_link) {
    return error ? Status::Error(FileProblem(file_messages::kCannotMoveFolder, from, error))
                 : Status::Ok();
  }
  if (Status copied = CopyFolderContents(from, to); !copied.ok()) {
    (void)DeleteFolderTree(to);
    return copied;
  }
  return DeleteFolderTree(from);
}

}  // namespace editor
