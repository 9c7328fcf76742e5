#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/result.h"

namespace editor {

// One entry of an archive: its name inside ("folder/file", UTF-8) and bytes.
struct ZipEntry {
  std::string name;
  std::string bytes;
};

// The bytes of a ZIP archive that stores `entries` as they are (no
// compression: pictures and sounds are compressed already), names marked as
// UTF-8. Refuses archives past the classic format's 4 GB limits.
gamedata::Result<std::string> MakeZipArchive(const std::vector<ZipEntry>& entries);

}  // namespace editor
