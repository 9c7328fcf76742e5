#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/io/batch_journal.h"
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
// when there is no such file. A file that exists and cannot be read, or is a
// link, pipe or device that a batch would not replace, is an error, since the
// edit could not be undone.
gamedata::Result<std::optional<std::string>> ReadContent(const std::filesystem::path& path);

// The contents that undo or redo one set of changes: every file's `before`
// or every file's `after`.
std::vector<FileContent> ContentsBefore(const std::vector<FileChange>& changes);
std::vector<FileContent> ContentsAfter(const std::vector<FileChange>& changes);

// Changes several files and folders of a project as one: a tree command
// moving frame folders and rewriting the links of every frame, or its undo.
// The steps are taken in the order they are added, each path as it is when
// its step is taken. Before anything is renamed, every new file is written
// beside its target as a temporary file and flushed, and a journal of the
// steps is written and flushed (BatchJournal); it is removed after the last
// step. A crash on the way is completed when the project opens again
// (RecoverInterruptedBatch). A failure before the first rename (a full disk, a
// read-only file) changes nothing; one while renaming puts back what was done.
class FileBatch {
 public:
  explicit FileBatch(JournalRoots roots);

  void MoveFolder(std::filesystem::path from, std::filesystem::path to);
  // A new empty folder; it is prepared hidden beside `to` and renamed there.
  void MakeFolder(std::filesystem::path to);
  // `after` replaces the file, or removes it when it is nothing; `before` is
  // put back should the batch fail half way.
  void ChangeFile(const FileChange& change);
  void ChangeFiles(const std::vector<FileChange>& changes);

  bool empty() const { return actions_.empty(); }
  gamedata::Status Run();
  // Runs `edit`, which writes the files itself, with this batch as the way
  // back: the batch is prepared and its journal written, but no step is
  // taken. Once the edit returns, the journal and what was prepared go.
  // Should the process die during the edit, opening the project takes the
  // steps, which puts every file back as it was before the edit. When the
  // way back cannot be prepared, as for a read-only file, the edit runs
  // without it and fails on that file with its own message.
  gamedata::Status Guard(const std::function<gamedata::Status()>& edit);

  // Names the environment variable that makes a batch kill its own process
  // at a step: "0" once the journal is written, "N" after the N-th step (for
  // Guard, "1" once the edit has returned), "end" once the journal is
  // removed. Only the crash test sets it.
  static constexpr const char* kKillPointVariable = "RAZVILKA_BATCH_KILL_AT";

 private:
  struct Action {
    BatchStep step;
    std::optional<std::string> after;
    std::optional<std::string> before;
    std::filesystem::path prepared;  // the temporary or new folder, where it was made
  };

  // Where a path that step `index` sees lies before the first step.
  std::filesystem::path Before(std::filesystem::path path, std::size_t index) const;
  gamedata::Status Prepare();
  // Prepares every step and writes the journal; on failure nothing is left.
  gamedata::Status Stage();
  gamedata::Status Take(const Action& action) const;
  gamedata::Status TakeBack(const Action& action) const;
  void DropPrepared() const;

  JournalRoots roots_;
  std::vector<Action> actions_;
};

// The path below `root` when `path` is `root` or lies under it.
std::optional<std::filesystem::path> PathBelow(const std::filesystem::path& root,
                                               const std::filesystem::path& path);

}  // namespace editor
