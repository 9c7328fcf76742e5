#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/commands/editor_command.h"
#include "editor/io/file_batch.h"
#include "editor/model/frame_tree.h"

namespace editor {

// A folder that a tree command makes or moves. Undo moves it back; a folder
// the command made is moved out of the game to `from`, a place kept aside.
struct FolderStep {
  std::filesystem::path from;
  std::filesystem::path to;
  bool made = false;  // the first time, `to` is made empty instead of moved
};

// What a tree command does, worked out before it runs.
struct FrameTreePlan {
  FrameTree tree;                    // the tree after the command
  std::filesystem::path frame_list;  // "Кадры.txt"
  JournalRoots roots;                // the project and the kept-aside place
  std::vector<FolderStep> folders;   // in order
  // The files the command changes besides "Кадры.txt", found before any
  // folder moves, in the folders' present places.
  std::function<gamedata::Result<std::vector<FileChange>>()> collect_changes;
  std::string shown_after_undo;  // frame to show after an undo
  std::string shown_after_redo;
  std::vector<std::filesystem::path> kept_places;  // removed when the command goes
};

// A change of the frame tree with everything that follows it on disk: the
// folders, the files whose links move, and "Кадры.txt", all written as one
// journaled batch (FileBatch), and undone and redone byte for byte. A failure
// on the way puts back what was done and leaves the project as it was; a
// crash is completed when the project opens again.
class FrameTreeCommand : public EditorCommand {
 public:
  FrameTreeCommand(const QString& text, FrameTreePlan plan);
  ~FrameTreeCommand() override;

  gamedata::Status Execute() override;

  const FrameTree& tree() const { return plan_.tree; }
  const std::vector<FileChange>& changes() const { return changes_; }

 protected:
  gamedata::Status Undo() override;
  gamedata::Status Redo() override;

 private:
  // Where a file found before the folders moved lies after they have.
  std::filesystem::path AfterFolders(std::filesystem::path path) const;

  FrameTreePlan plan_;
  std::vector<FileChange> changes_;
};

}  // namespace editor
