/*
 * Records a file's bytes, or that none could be read, so the file can later be put back. Restore
 * deletes the file when nothing was read at Take, leaves it alone when its bytes are unchanged,
 * and otherwise rewrites it. RestoreSnapshots works in the given order and stops at the first
 * failure, leaving later files as they are.
 */
#include "file_snapshot.h"

#include <system_error>

#include "file_helpers.h"
#include "gamedata/file_io.h"
#include "gamedata/ini_file.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

FileSnapshot FileSnapshot::Take(const fs::path& path) {
  return FileSnapshot{path, gamedata::ReadFileBytes(path)};
}

Status FileSnapshot::Restore() const {
  if (!bytes) {
    std::error_code error;
    fs::remove(path, error);
    return error ? Status::Error(FileProblem("Не удалось удалить файл", path, error))
                 : Status::Ok();
  }
  // Skips writing when the file already holds the recorded bytes.
  if (gamedata::ReadFileBytes(path) == bytes) {
    return Status::Ok();
  }
  if (gamedata::WriteFileAtomically(path, *bytes)) {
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

Status RestoreSnapshots(const std::vector<FileSnapshot>& snapshots) {
  for (const FileSnapshot& snapshot : snapshots) {
    if (Status restored = snapshot.Restore(); !restored.ok()) {
      return restored;
    }
  }
  return Status::Ok();
}

}  // namespace editor
