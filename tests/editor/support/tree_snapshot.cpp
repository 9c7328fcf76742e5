/*
 * Walks a folder recursively with the error-code overloads and maps each entry's relative path to
 * its bytes, "<folder>", "<link to …>" or "<unreadable>", so two snapshots can be compared to see
 * whether anything changed.
 */
#include "tests/editor/support/tree_snapshot.h"

#include "gamedata/file_io.h"

namespace editor_testing {

namespace fs = std::filesystem;

std::map<std::string, std::string> TreeSnapshot(const fs::path& root) {
  std::map<std::string, std::string> entries;
  std::error_code error;
  // Errors stop the walk instead of throwing, so a missing root gives an empty snapshot.
  for (auto it = fs::recursive_directory_iterator(root, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const std::string relative = it->path().lexically_relative(root).string();
    // symlink_status reports a link as a link, so its target is never entered or read.
    const fs::file_status status = it->symlink_status(error);
    if (fs::is_symlink(status)) {
      entries[relative] = "<link to " + fs::read_symlink(it->path(), error).string() + ">";
    } else if (fs::is_directory(status)) {
      entries[relative] = "<folder>";
    } else {
      entries[relative] = gamedata::ReadFileBytes(it->path()).value_or("<unreadable>");
    }
  }
  return entries;
}

}  // namespace editor_testing
