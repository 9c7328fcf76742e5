#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/status.h"

namespace gamedata {

// Plain text lists of the format (frame list, variable list, random lists):
// one entry per line, Windows-1251 on disk, UTF-8 here.

// Lines split at CR LF, LF or a lone CR; a final line end adds no empty line.
// Nothing when the file does not exist or cannot be read.
std::optional<std::vector<std::string>> ReadTextList(const std::filesystem::path& path);
std::vector<std::string> SplitLines(std::string_view cp1251_bytes);

// Writes every line followed by CR LF, replacing the file atomically. Failure
// is reported as: Cannot create file "<path>". <system reason>
Status WriteTextList(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace gamedata
