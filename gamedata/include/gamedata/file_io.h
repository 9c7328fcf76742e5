#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/status.h"

namespace gamedata {

// A game's INI files and lists are small; one larger than this is taken for
// unreadable, so that a hostile file cannot exhaust the memory.
inline constexpr std::uint64_t kTextFileByteLimit = 16 * 1024 * 1024;
// Files that are copied or kept for undo whole (pictures, sounds, the player
// program) may be far larger than any text, but still fit in memory.
inline constexpr std::uint64_t kWholeFileByteLimit = std::uint64_t{1} << 30;

// The whole content of a regular file of at most `byte_limit` bytes; nothing
// when it is missing, larger, or no regular file. A FIFO, socket or device is
// never waited on.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path,
                                         std::uint64_t byte_limit = kTextFileByteLimit);

// Writes all of `bytes` to an open file, going on after interruptions; false
// with errno set when the system refuses.
bool WriteAllBytes(int fd, std::string_view bytes);

// Opens a regular file for reading without ever blocking on a FIFO or a
// device; -1 when `path` is no regular file or is larger than `byte_limit`.
// The caller owns the descriptor.
int OpenRegularFile(const std::filesystem::path& path, std::uint64_t byte_limit);

// Replaces `path` by `bytes` so that a crash at any moment leaves either the
// old or the new content: write a temporary file beside it, flush it to disk,
// rename it over the target. A read-only target is refused, as the desktop
// would refuse to write it. A symbolic link, FIFO or other special entry at
// `path` is replaced, never written through. On failure returns the system's
// reason and leaves the target untouched.
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Removes the temporary files that an interrupted WriteFileAtomically of
// `path` left beside it.
void RemoveLeftoverTemporaries(const std::filesystem::path& path);

// Whether `name` has the pattern of those temporary files: "." + the name of
// the file it replaces + "." + six letters or digits.
bool IsTemporaryName(std::string_view name);

// Which file a path names, and as what content: something decoded from the
// file may be used again while the stamp stays the same.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified_seconds = 0;
  std::int64_t modified_nanoseconds = 0;

  friend bool operator==(const FileStamp& a, const FileStamp& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified_seconds == b.modified_seconds &&
           a.modified_nanoseconds == b.modified_nanoseconds;
  }
  friend bool operator!=(const FileStamp& a, const FileStamp& b) { return !(a == b); }
};

// The stamp of a regular file (links followed); nothing for anything else.
std::optional<FileStamp> StampOf(const std::filesystem::path& path);

// Printable form of a host path for messages.
std::string PathForMessage(const std::filesystem::path& path);

}  // namespace gamedata
