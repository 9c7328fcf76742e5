#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace editor_testing {

// Everything under a folder, links not followed: each entry's relative path
// with its bytes, "<folder>", or "<link to …>". Two snapshots are equal
// exactly when nothing under the folder changed.
std::map<std::string, std::string> TreeSnapshot(const std::filesystem::path& root);

}  // namespace editor_testing
