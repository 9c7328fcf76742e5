#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/status.h"

namespace editor {

// What a file held at one moment: its bytes, or that it did not exist.
struct FileSnapshot {
  std::filesystem::path path;
  std::optional<std::string> bytes;
  // Something was there that could not be read (too large, no regular file):
  // it is neither content to put back nor an absence to restore by deleting.
  bool unreadable = false;

  static FileSnapshot Take(const std::filesystem::path& path);
  // Puts the file back as it was: the same bytes, written atomically, or no
  // file at all.
  gamedata::Status Restore() const;

  friend bool operator==(const FileSnapshot& a, const FileSnapshot& b) {
    return a.path == b.path && a.bytes == b.bytes && a.unreadable == b.unreadable;
  }
};

std::vector<FileSnapshot> TakeSnapshots(const std::vector<std::filesystem::path>& paths);
// Fails, naming the file, when a snapshot could not read what was there.
gamedata::Status CheckSnapshotsReadable(const std::vector<FileSnapshot>& snapshots);
// Restores every snapshot; stops at the first failure and says why.
gamedata::Status RestoreSnapshots(const std::vector<FileSnapshot>& snapshots);

}  // namespace editor
