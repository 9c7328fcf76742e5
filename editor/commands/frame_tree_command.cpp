/*
 * Carries out a frame tree change as one FileBatch. Execute gathers the file changes the plan's
 * collector reports and rebases their paths past the folder steps. It then adds the frame list
 * rewrite and runs the folder steps before the file changes. The changes of a successful run are
 * kept in changes_, so Undo and Redo replay the same bytes, in opposite orders, without collecting
 * again.
 */
#include "editor/commands/frame_tree_command.h"

#include <system_error>

#include "editor/io/file_helpers.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

namespace {

ChangeScope TreeScope(const std::string& shown) {
  ChangeScope scope;
  scope.frame_tree = true;
  scope.frame = shown;
  return scope;
}

}  // namespace

// TreeScope reads plan.shown_after_redo while the base class is built, which happens before plan_
// takes the plan by move.
FrameTreeCommand::FrameTreeCommand(const QString& text, FrameTreePlan plan)
    : EditorCommand(text, TreeScope(plan.shown_after_redo)), plan_(std::move(plan)) {}

FrameTreeCommand::~FrameTreeCommand() {
  // Once the command is gone, nothing can bring its kept folders back.
  for (const fs::path& place : plan_.kept_places) {
    (void)DeleteFolderTree(place);
  }
}

fs::path FrameTreeCommand::AfterFolders(fs::path path) const {
  for (const FolderStep& step : plan_.folders) {
    // Steps apply in order, each to the path the earlier ones produced, and made folders are
    // skipped; with from "A", to "B" and PathBelow giving "x.txt", "A/x.txt" becomes "B/x.txt".
    if (const auto below = step.made ? std::optional<fs::path>() : PathBelow(step.from, path)) {
      path = below->empty() ? step.to : step.to / *below;
    }
  }
  return path;
}

Status FrameTreeCommand::Execute() {
  gamedata::Result<std::vector<FileChange>> collected =
      plan_.collect_changes ? plan_.collect_changes() : std::vector<FileChange>{};
  // The collector may refer to its caller's locals; it has done its work.
  plan_.collect_changes = nullptr;
  // The frame list is read only when collecting worked; otherwise the collector's error status
  // travels on in list_before.
  gamedata::Result<std::optional<std::string>> list_before =
      collected ? ReadContent(plan_.frame_list) : collected.status();
  if (!list_before) {
    return list_before.status();
  }
  std::vector<FileChange> changes = std::move(*collected);
  for (FileChange& change : changes) {
    change.path = AfterFolders(std::move(change.path));
  }
  changes.push_back({plan_.frame_list, std::move(*list_before), plan_.tree.Serialize()});
  FileBatch batch(plan_.roots);
  for (const FolderStep& step : plan_.folders) {
    if (step.made) {
      batch.MakeFolder(step.to);
    } else {
      batch.MoveFolder(step.from, step.to);
    }
  }
  batch.ChangeFiles(changes);
  if (Status done = batch.Run(); !done.ok()) {
    return done;
  }
  changes_ = std::move(changes);
  return Status::Ok();
}

Status FrameTreeCommand::Undo() {
  SetShownFrame(plan_.shown_after_undo);
  FileBatch batch(plan_.roots);
  // Files go back first, at the paths they have after the moves; then folders are moved back in
  // reverse order, so each step sees the layout it was made in.
  for (const FileChange& change : changes_) {
    batch.ChangeFile({change.path, change.after, change.before});
  }
  for (auto step = plan_.folders.rbegin(); step != plan_.folders.rend(); ++step) {
    batch.MoveFolder(step->to, step->from);
  }
  return batch.Run();
}

Status FrameTreeCommand::Redo() {
  SetShownFrame(plan_.shown_after_redo);
  FileBatch batch(plan_.roots);
  for (const FolderStep& step : plan_.folders) {
    batch.MoveFolder(step.from, step.to);
  }
  batch.ChangeFiles(changes_);
  return batch.Run();
}

}  // namespace editor
