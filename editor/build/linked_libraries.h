#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/result.h"

namespace editor {

// Whether a library is left to the machine a game runs on: the C library and
// the dynamic loader, and the X and GL client libraries, which must match the
// machine's display and graphics drivers.
bool IsSystemLibrary(std::string_view soname);

// Libraries that ldd reports for a program or library: soname and the path it
// resolves to; an empty path for "not found".
struct LinkedLibrary {
  std::string soname;
  std::filesystem::path path;
};
gamedata::Result<std::vector<LinkedLibrary>> ListLinkedLibraries(
    const std::filesystem::path& binary);
std::vector<LinkedLibrary> ParseLddOutput(std::string_view output);

}  // namespace editor
