/*
 * Records what a file held and puts it back. Take reads a path without following links, and
 * Restore writes those bytes back atomically or deletes the file. The vector helpers take, check
 * and restore a list of snapshots in order, stopping at the first failure.
 */
#include "editor/commands/file_snapshot.h"

#include <system_error>

#include "editor/io/file_helpers.h"
#include "editor/io/file_messages.h"
#include "gamedata/file_io.h"
#include "gamedata/ini_file.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

namespace {

// The error names the path with a generic I/O error code, since a snapshot keeps no cause for its
// failed read.
Status Unreadable(const fs::path& path) {
  return Status::Error(
      FileProblem(file_messages::kCannotReadFile, path, std::make_error_code(std::errc::io_error)));
}

}  // namespace

FileSnapshot FileSnapshot::Take(const fs::path& path) {
  std::error_code error;
  // symlink_status describes a link itself, so a link is never a regular file here and is marked
  // unreadable rather than read.
  const fs::file_status status = fs::symlink_status(path, error);
  // A link is replaced by a write, never written through; what it leads to
  // may lie outside the project and is not taken in.
  FileSnapshot snapshot{path, fs::is_regular_file(status)
                                  ? gamedata::ReadFileBytes(path, gamedata::kWholeFileByteLimit)
                                  : std::nullopt};
  // This is set only when nothing was read but something exists: a directory, a link, or a file
  // over the byte limit or failing to read. A missing path has no bytes and is not unreadable.
  snapshot.unreadable = !snapshot.bytes && fs::exists(status);
  return snapshot;
}

Status FileSnapshot::Restore() const {
  if (unreadable) {
    return Unreadable(path);
  }
  // No bytes means the file did not exist, so it is removed; with the error_code overload, a path
  // that is already gone is no error.
  if (!bytes) {
    std::error_code error;
    fs::remove(path, error);
    return error ? Status::Error(FileProblem(file_messages::kCannotDeleteFile, path, error))
                 : Status::Ok();
  }
  // This skips the write when the file already holds exactly these bytes.
  if (gamedata::ReadFileBytes(path, gamedata::kWholeFileByteLimit) == bytes) {
    return Status::Ok();
  }
  if (!gamedata::WriteFileAtomically(path, *bytes).ok()) {
    return Status::Error(gamedata::UnableToWriteMessage(path));
  }
  return Status::Ok();
}

std::vector<FileSnapshot> TakeSnapshots(const std::vector<fs::path>& paths) {
  std::vector<FileSnapshot> snapshots;
  snapshots.reserve(paths.size());
  for (const fs::path& path : paths) {
    snapshots.push_back(FileSnapshot::Take(path));
  }
  return snapshots;
}

Status CheckSnapshotsReadable(const std::vector<FileSnapshot>& snapshots) {
  for (const FileSnapshot& snapshot : snapshots) {
    if (snapshot.unreadable) {
      return Unreadable(snapshot.path);
    }
  }
  return Status::Ok();
}

Status RestoreSnapshots(const std::vector<FileSnapshot>& snapshots) {
  for (const FileSnapshot& snapshot : snapshots) {
    if (Status restored = snapshot.Restore(); !restored.ok()) {
      return restored;
    }
  }
  return Status::Ok();
}

}  // namespace editor
