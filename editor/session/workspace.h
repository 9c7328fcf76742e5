#pragma once

#include <QObject>
#include <QUndoStack>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "editor/commands/editor_command.h"
#include "editor/commands/frame_edits.h"
#include "editor/model/editor_state.h"
#include "editor/model/frame_description.h"
#include "editor/model/installation.h"
#include "editor/model/project.h"
#include "editor/model/project_list.h"
#include "gamedata/scene_objects.h"

namespace editor {

// The editor's documents: the installation with its project list, the open
// project and the selected frame, and the one undo stack through which every
// edit of the project goes. Windows read from it and hand it commands; they
// never touch files themselves.
class Workspace : public QObject {
  Q_OBJECT

 public:
  explicit Workspace(Installation installation, QObject* parent = nullptr);

  const Installation& installation() const { return installation_; }
  const EditorState& state() const { return state_; }

  // Projects.
  ProjectList& projects() { return projects_; }
  const ProjectList& projects() const { return projects_; }
  void ReloadProjects();
  // `CreateProject` and `DeleteProject` on the list the project manager
  // shows, each written to "Проекты.txt" with the list's order at that moment.
  gamedata::Status CreateProject(const std::string& name);
  gamedata::Status DeleteProject(int index);
  // Reordering by drag: kept in memory until the next creation or deletion
  // writes the list.
  void MoveProject(int from, int to);
  // A project whose import is complete joins the end of the list.
  gamedata::Status AddImportedProject(const std::string& name);

  // `OpenProject`: opens a listed project in place of the open one, selecting
  // nothing. What could not be read of an opened project is told by
  // project().tree_reading(), an interrupted change found and completed by
  // project().opening_notice(); while project().edit_refusal() is an error,
  // every edit is refused with it.
  gamedata::Status OpenProject(const std::string& name);
  // `CloseProject`.
  void CloseProject();
  bool has_project() const { return project_.has_value(); }
  Project& project() { return *project_; }
  const Project& project() const { return *project_; }

  // `SaveFrameList`: writes the tree to "Кадры.txt" again; with no project
  // open it writes nothing.
  gamedata::Status SaveFrameList() const;
  // Takes the tree that a tree command has written and selects `select`.
  void AdoptTree(FrameTree tree, int select);

  // The selected frame (-1: none); selecting sets `SelectedFramePath`.
  void SelectFrame(int index);
  int selected_frame() const { return state_.selected_frame; }
  std::optional<std::filesystem::path> selected_frame_folder() const;
  FrameDescription DescribeSelectedFrame() const;

  // The font a new text object starts with, and the default of a text
  // object's missing font keys: the font dialog's last choice.
  const gamedata::ObjectFont& object_font_default() const { return object_font_default_; }
  void SetObjectFontDefault(const gamedata::ObjectFont& font) { object_font_default_ = font; }

  // Carries a command out and keeps it on the undo stack; a command that
  // fails is dropped and its message returned, and one that changed nothing
  // is dropped too.
  gamedata::Status Run(std::unique_ptr<EditorCommand> command);
  QUndoStack& undo_stack() { return undo_stack_; }
  // Project-wide files were written (settings, menu, sounds): the settings
  // are read again and the windows told through projectFilesChanged.
  void ProjectFilesWritten();

  // Typing into one field merges into one undo step until the author turns
  // to another control, which ends the run.
  std::string MergeKey(std::string_view field) const;
  void EndMerging() { ++merge_generation_; }

 signals:
  void projectListChanged();
  void projectOpened();
  void projectClosed();
  void frameTreeChanged();
  void frameSelected(int index);
  // Project-wide files changed by an undo or redo: variables, settings, menu.
  void projectFilesChanged();
  // An undo or redo could not put a file back.
  void problem(const QString& message);

 private:
  void OnRestored(const ChangeScope& scope, const gamedata::Status& status);

  Installation installation_;
  EditorState state_;
  ProjectList projects_;
  std::optional<Project> project_;
  gamedata::ObjectFont object_font_default_;
  QUndoStack undo_stack_;
  int merge_generation_ = 0;
  // Temporary files older than the session are left over from a crash;
  // younger ones may belong to another editor writing now.
  std::filesystem::file_time_type started_ = std::filesystem::file_time_type::clock::now();
};

// The selected frame of the open project; nothing when none is selected or
// its name is no folder name.
std::optional<EditedFrame> SelectedFrame(const Workspace& workspace);
// Why SelectedFrame gives nothing: no frame selected, or one whose name is
// no folder name.
std::string NoSelectedFrameReason(const Workspace& workspace);

}  // namespace editor
