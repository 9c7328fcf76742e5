#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gamedata {

// The whole content of a file, or nothing when it cannot be opened.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Replaces `path` by `bytes` so that a crash at any moment leaves either the
// old or the new content: write a temporary file beside it, flush it to disk,
// rename it over the target. A read-only target is refused, as the desktop
// would refuse to write it. On failure returns the system's reason and leaves
// the target untouched.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               std::string_view bytes);

// Printable form of a host path for messages.
std::string PathForMessage(const std::filesystem::path& path);

}  // namespace gamedata
