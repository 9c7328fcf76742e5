#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/result.h"
#include "gamedata/status.h"

namespace editor {

// What one file is to hold: its bytes, or no file at all.
struct FileContent {
  std::filesystem::path path;
  std::optional<std::string> bytes;
};

// A file as an edit found it and as the edit leaves it.
struct FileChange {
  std::filesystem::path path;
  std::optional<std::string> before;
  std::optional<std::string> after;
};

// What a file holds now, before an edit replaces it: its bytes, or nothing
// when there is no such file. A file that exists and cannot be read is an
// error, since the edit could not be undone.
gamedata::Result<std::optional<std::string>> ReadContent(const std::filesystem::path& path);

// The contents that undo or redo one set of changes: every file's `before`
// or every file's `after`.
std::vector<FileContent> ContentsBefore(const std::vector<FileChange>& changes);
std::vector<FileContent> ContentsAfter(const std::vector<FileChange>& changes);

// Puts many files in place at once, as a tree command rewriting the links of
// every frame must: each file is replaced whole (a temporary file beside it,
// renamed over it), read-only files are refused as single writes refuse them,
// and the new contents are flushed to disk once for the set, before the first
// rename, instead of file by file. Nothing is replaced until every temporary
// file is written, so a failure then (a full disk, a read-only folder)
// changes nothing. A failure while renaming leaves the files renamed so far
// in their new state.
gamedata::Status PutFiles(const std::vector<FileContent>& files);

// Puts every change's `after` in place as PutFiles does; when a rename fails
// half way, the files already replaced get their `before` back, so that the
// set is left as it was.
gamedata::Status ApplyChanges(const std::vector<FileChange>& changes);

}  // namespace editor
