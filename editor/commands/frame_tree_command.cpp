#include "editor/commands/frame_tree_command.h"

#include <system_error>

#include "editor/commands/kept_aside.h"
#include "editor/io/file_helpers.h"
#include "editor/io/file_messages.h"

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

Status MakeFolder(const fs::path& folder) {
  std::error_code error;
  if (!fs::create_directory(folder, error)) {
    return Status::Error(FileProblem(file_messages::kCannotCreateFolder, folder,
                                     error ? error : std::make_error_code(std::errc::file_exists)));
  }
  return Status::Ok();
}

}  // namespace

FrameTreeCommand::FrameTreeCommand(const QString& text, FrameTreePlan plan)
    : EditorCommand(text, TreeScope(plan.shown_after_redo)), plan_(std::move(plan)) {}

FrameTreeCommand::~FrameTreeCommand() {
  // Once the command is gone, nothing can bring its kept folders back.
  for (const fs::path& place : plan_.kept_places) {
    (void)DeleteFolderTree(place);
  }
}

Status FrameTreeCommand::StepForward(const FolderStep& step, bool first_time) const {
  return first_time && step.made ? MakeFolder(step.to) : MoveFolder(step.from, step.to);
}

Status FrameTreeCommand::StepBack(const FolderStep& step) const {
  return MoveFolder(step.to, step.from);
}

Status FrameTreeCommand::StepsBack(std::size_t count) const {
  Status result = Status::Ok();
  for (std::size_t i = count; i-- > 0;) {
    if (Status back = StepBack(plan_.folders[i]); !back.ok() && result.ok()) {
      result = back;
    }
  }
  return result;
}

Status FrameTreeCommand::Execute() {
  for (std::size_t i = 0; i < plan_.folders.size(); ++i) {
    if (Status stepped = StepForward(plan_.folders[i], true); !stepped.ok()) {
      (void)StepsBack(i);
      return stepped;
    }
  }
  gamedata::Result<std::vector<FileChange>> collected =
      plan_.collect_changes ? plan_.collect_changes() : std::vector<FileChange>{};
  // The collector may refer to its caller's locals; it has done its work.
  plan_.collect_changes = nullptr;
  gamedata::Result<std::optional<std::string>> list_before =
      collected ? ReadContent(plan_.frame_list) : collected.status();
  if (!list_before) {
    (void)StepsBack(plan_.folders.size());
    return list_before.status();
  }
  std::vector<FileChange> changes = std::move(*collected);
  changes.push_back({plan_.frame_list, std::move(*list_before), plan_.tree.Serialize()});
  if (Status put = ApplyChanges(changes); !put.ok()) {
    (void)StepsBack(plan_.folders.size());
    return put;
  }
  changes_ = std::move(changes);
  return Status::Ok();
}

Status FrameTreeCommand::Undo() {
  SetShownFrame(plan_.shown_after_undo);
  if (Status put = PutFiles(ContentsBefore(changes_)); !put.ok()) {
    return put;
  }
  return StepsBack(plan_.folders.size());
}

Status FrameTreeCommand::Redo() {
  SetShownFrame(plan_.shown_after_redo);
  for (const FolderStep& step : plan_.folders) {
    if (Status stepped = StepForward(step, false); !stepped.ok()) {
      return stepped;
    }
  }
  return PutFiles(ContentsAfter(changes_));
}

}  // namespace editor
