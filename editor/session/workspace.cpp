/*
 * Owns the installation, the project list, the open project, the frame selection and the undo
 * stack, and every editor command runs through Run. Project-list operations delegate to free
 * functions and emit projectListChanged only when they succeed. Opening or closing a project
 * clears the undo stack and the selection. Run checks the project's edit refusal, gives the
 * command its journal roots, executes it, and keeps it only if it changed something. It also hooks
 * OnRestored, so undo and redo reload settings, the tree and the selection.
 */
#include "editor/session/workspace.h"

#include "editor/import/project_import.h"
#include "editor/model/messages.h"
#include "editor/model/names.h"
#include "editor/session/frame_tree_editor.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

Workspace::Workspace(Installation installation, QObject* parent)
    : QObject(parent), installation_(std::move(installation)) {
  state_.editor_dir = installation_.root();
  ReloadProjects();
}

void Workspace::ReloadProjects() {
  projects_ = ProjectList::Load(installation_.project_list());
  emit projectListChanged();
}

Status Workspace::CreateProject(const std::string& name) {
  Status created = editor::CreateProject(installation_, projects_, name);
  if (created.ok()) {
    emit projectListChanged();
  }
  return created;
}

Status Workspace::DeleteProject(int index) {
  Status deleted = editor::DeleteProject(installation_, projects_, index, state_.open_project_name);
  if (deleted.ok()) {
    emit projectListChanged();
  }
  return deleted;
}

Status Workspace::AddImportedProject(const std::string& name) {
  Status added = editor::AddImportedProject(installation_, projects_, name);
  if (added.ok()) {
    emit projectListChanged();
  }
  return added;
}

// The signal is emitted only when the order actually changed, so a move onto the same place emits
// nothing.
void Workspace::MoveProject(int from, int to) {
  const std::vector<std::string> before = projects_.names();
  projects_.Move(from, to);
  if (projects_.names() != before) {
    emit projectListChanged();
  }
}

gamedata::Status Workspace::OpenProject(const std::string& name) {
  gamedata::Result<Project> opened = Project::Open(installation_, name, started_);
  // A failed open leaves the current project, its selection and its undo stack as they were.
  if (!opened) {
    return opened.status();
  }
  // Edits of one project are not undone in another.
  undo_stack_.clear();
  project_ = std::move(*opened);
  state_.open_project_name = name;
  state_.selected_frame = -1;
  state_.selected_frame_path.clear();
  emit projectOpened();
  return gamedata::Status::Ok();
}

void Workspace::CloseProject() {
  undo_stack_.clear();
  project_.reset();
  state_.open_project_name.clear();
  state_.selected_frame = -1;
  state_.selected_frame_path.clear();
  emit projectClosed();
}

Status Workspace::SaveFrameList() const {
  if (!project_) {
    return Status::Ok();
  }
  // The project's edit refusal is checked before the tree's own refusal.
  if (!project_->edit_refusal().ok()) {
    return project_->edit_refusal();
  }
  if (Status editable = TreeEditRefusal(*project_); !editable.ok()) {
    return editable;
  }
  return project_->tree().Save(project_->frame_list_path());
}

void Workspace::AdoptTree(FrameTree tree, int select) {
  if (!project_) {
    return;
  }
  project_->tree() = std::move(tree);
  // Listeners see the new tree before the selection index that refers to it.
  emit frameTreeChanged();
  SelectFrame(select);
}

void Workspace::SelectFrame(int index) {
  if (!project_ || index < 0 || index >= project_->tree().size()) {
    state_.selected_frame = -1;
    state_.selected_frame_path.clear();
  } else {
    state_.selected_frame = index;
    state_.selected_frame_path = project_->FramePath(index);
  }
  // Changing the frame ends any run of merged steps, so steps on different frames never merge.
  EndMerging();
  emit frameSelected(state_.selected_frame);
}

std::optional<fs::path> Workspace::selected_frame_folder() const {
  return project_ ? project_->FrameFolder(state_.selected_frame) : std::nullopt;
}

FrameDescription Workspace::DescribeSelectedFrame() const {
  return project_ ? DescribeFrame(*project_, state_.selected_frame, object_font_default_)
                  : FrameDescription();
}

Status Workspace::Run(std::unique_ptr<EditorCommand> command) {
  if (project_ && !project_->edit_refusal().ok()) {
    return project_->edit_refusal();
  }
  if (project_) {
    // Without a project the command gets no journal roots.
    command->SetJournalRoots({project_->folder(), installation_.kept_aside_folder()});
  }
  if (Status done = command->Execute(); !done.ok()) {
    return done;
  }
  // A command that changed nothing is never pushed and is destroyed on return.
  if (!command->HasEffect()) {
    return Status::Ok();
  }
  command->SetRestoredHandler(
      [this](const ChangeScope& scope, const Status& status) { OnRestored(scope, status); });
  // release hands the command's ownership to the undo stack.
  undo_stack_.push(command.release());
  return Status::Ok();
}

void Workspace::ProjectFilesWritten() {
  if (project_) {
    project_->ReloadSettings();
    emit projectFilesChanged();
  }
}

// For example, field "object-move X" at generation 3 gives "object-move X#3".
std::string Workspace::MergeKey(std::string_view field) const {
  return std::string(field) + "#" + std::to_string(merge_generation_);
}

void Workspace::OnRestored(const ChangeScope& scope, const Status& status) {
  // Merging ends first so the next step does not merge into the restored command. A failed restore
  // is reported, and the refresh still goes on.
  EndMerging();
  if (!status.ok()) {
    emit problem(QString::fromStdString(status.message()));
  }
  if (!project_) {
    return;
  }
  if (scope.project) {
    ProjectFilesWritten();
  }
  if (scope.frame_tree) {
    // The selected frame's name is taken before the reload, so it can be found again in the reread
    // tree.
    const std::string selected =
        state_.selected_frame >= 0 ? project_->tree().item(state_.selected_frame).name : "";
    project_->ReloadTree();
    emit frameTreeChanged();
    const auto again = project_->tree().Find(scope.frame.empty() ? selected : scope.frame);
    // The selection falls back to the first frame, or to none when the tree is empty.
    SelectFrame(again ? *again : (project_->tree().empty() ? -1 : 0));
    return;
  }
  if (!scope.frame.empty()) {
    // Show the frame whose files came back, so the author sees the undo.
    if (const auto index = project_->tree().Find(scope.frame)) {
      SelectFrame(*index);
    }
  }
}

// With no project or no valid selection this gives the no-frame message. Otherwise it gives what
// FrameNameIsNoFolder returns for the frame's name.
std::string NoSelectedFrameReason(const Workspace& workspace) {
  const int frame = workspace.selected_frame();
  if (!workspace.has_project() || frame < 0 || frame >= workspace.project().tree().size()) {
    return std::string(messages::kNoFrameSelected);
  }
  return FrameNameIsNoFolder(workspace.project().tree().item(frame).name);
}

std::optional<EditedFrame> SelectedFrame(const Workspace& workspace) {
  return workspace.has_project() ? workspace.project().Frame(workspace.selected_frame())
                                 : std::nullopt;
}

}  // namespace editor
