/*
 * Carries out the frame tree's structural edits as undoable FrameTreeCommands run through the
 * workspace: new frame, new subframe, deleting a frame with its subframes, and renaming. Each edit
 * first checks that the tree may be edited and that the name is allowed. It then fills a
 * FrameTreePlan: the tree after the edit, the folders to move to or from kept-aside places, and a
 * collect_changes callback that gathers file changes when the command runs. Commit runs the
 * command, and only on success does the workspace adopt the new tree and selection.
 */
#include "editor/session/frame_tree_editor.h"

#include <array>
#include <set>
#include <system_error>

#include "editor/commands/frame_links.h"
#include "editor/commands/frame_tree_command.h"
#include "editor/io/file_helpers.h"
#include "editor/io/file_messages.h"
#include "editor/model/frame_name_rule.h"
#include "editor/model/messages.h"
#include "editor/model/names.h"
#include "editor/session/workspace.h"
#include "gamedata/file_io.h"
#include "gamedata/game_folder.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

namespace {

// A new frame's files, in the order they are copied.
constexpr std::array<TemplateCopy, 5> kFrameFiles = {{
    {install_names::kDialogPicture, gamedata::names::kDialogPicture},
    {install_names::kBackgroundPicture, gamedata::names::kBackgroundPicture},
    {install_names::kEmptyPlaceholder, gamedata::names::kFrameMusic},
    {install_names::kEmptyPlaceholder, gamedata::names::kFrameSound},
    {install_names::kDialogTemplate, gamedata::names::kDialogRecord},
}};

// Why a frame of that name has no folder to write: the name, or a link on
// the way that leads out of the project.
Status NoFolderName(const std::string& name) {
  // IsPlainFolderName decides which of the two messages applies.
  if (IsPlainFolderName(name)) {
    return Status::Error(messages::FrameFolderOutside(name));
  }
  return Status::Error(messages::FrameNameNotFolder(name));
}

// The folders of every frame of `tree`, each once.
std::vector<fs::path> FrameFolders(const Project& project, const FrameTree& tree) {
  // The set skips repeated names, so each folder appears once. Names that are not plain folder
  // names are left out.
  std::set<std::string> seen;
  std::vector<fs::path> folders;
  folders.reserve(static_cast<std::size_t>(tree.size()));
  const fs::path frames = project.Path(gamedata::names::kFramesFolder);
  for (const FrameTreeItem& item : tree.items()) {
    if (IsPlainFolderName(item.name) && seen.insert(item.name).second) {
      folders.push_back(frames / fs::path(item.name));
    }
  }
  return folders;
}

std::string NameAt(const FrameTree& tree, int index) {
  // An index out of range, including -1 for no selection, gives an empty name.
  return index >= 0 && index < tree.size() ? tree.item(index).name : std::string();
}

}  // namespace

Status TreeEditRefusal(const Project& project) {
  if (const Status& reading = project.tree_reading(); !reading.ok()) {
    // Writing the list back would lose the lines that were not read, and
    // every link to them.
    return Status::Error(reading.message() + " " + std::string(messages::kTreeNotReadWhole));
  }
  return Status::Ok();
}

// kept_aside_ hands out fresh places inside the installation's kept-aside folder.
FrameTreeEditor::FrameTreeEditor(Workspace& workspace)
    : workspace_(workspace), kept_aside_(workspace.installation().kept_aside_folder()) {}

Status FrameTreeEditor::NewFrame(const std::string& name) {
  // Without a project, a new frame does nothing and returns Ok.
  if (!workspace_.has_project()) {
    return Status::Ok();
  }
  if (Status editable = TreeEditable(); !editable.ok()) {
    return editable;
  }
  const FrameTree& tree = workspace_.project().tree();
  if (Status allowed = CheckFrameName(tree, name, FrameNaming::kNew); !allowed.ok()) {
    return allowed;
  }
  // The new frame's index and depth come from the tree, based on the current selection.
  const FrameTree::Place place = tree.NewFramePlace(workspace_.selected_frame());
  return Insert(place.index, place.depth, name, QStringLiteral("Новый кадр «%1»"));
}

Status FrameTreeEditor::NewSubframe(const std::string& name) {
  // Unlike NewFrame, having no project is an error here. TreeEditable returns Ok without a
  // project, so the check below reports it.
  if (Status editable = TreeEditable(); !editable.ok()) {
    return editable;
  }
  const int selected = workspace_.selected_frame();
  if (!workspace_.has_project() || selected < 0) {
    return Status::Error(std::string(messages::kSubframeNeedsFrame));
  }
  const FrameTree& tree = workspace_.project().tree();
  if (Status allowed = CheckFrameName(tree, name, FrameNaming::kNew); !allowed.ok()) {
    return allowed;
  }
  const FrameTree::Place place = tree.NewSubframePlace(selected);
  return Insert(place.index, place.depth, name, QStringLiteral("Новый подкадр «%1»"));
}

Status FrameTreeEditor::Insert(int place_index, int place_depth, const std::string& name,
                               const QString& text) {
  const Project& project = workspace_.project();
  const FrameTree& tree = project.tree();
  // A name with no usable folder is refused before any plan is built.
  const auto folder = project.FrameFolder(name);
  if (!folder) {
    return NoFolderName(name);
  }
  FrameTreePlan plan;
  plan.tree = tree;
  // The planned tree has the new line; the workspace's tree changes only in Commit.
  plan.tree.Insert({place_index, place_depth}, name);
  plan.frame_list = project.frame_list_path();
  plan.roots = Roots();
  // Undo shows the frame that was selected before, and redo shows the new frame by name.
  plan.shown_after_undo = NameAt(tree, workspace_.selected_frame());
  plan.shown_after_redo = name;

  // "Кадры" is made with the first frame; a folder of the new name that no
  // frame uses any more is taken as it is, its template files replaced.
  for (const fs::path& needed : {folder->parent_path(), *folder}) {
    if (IsFolderEntry(needed)) {
      continue;
    }
    if (EntryExists(needed)) {
      return Status::Error(FileProblem(file_messages::kCannotCreateFolder, needed,
                                       std::make_error_code(std::errc::file_exists)));
    }
    const gamedata::Result<fs::path> place = kept_aside_.NewPlace();
    if (!place) {
      return place.status();
    }
    plan.folders.push_back({*place, needed, true});
    plan.kept_places.push_back(*place);
  }

  const Installation& installation = workspace_.installation();
  // The folders come from the tree before insertion, so only existing frames have their links
  // rewritten. shift records an insertion at place_index in a tree of the old size.
  const std::vector<fs::path> linked = FrameFolders(project, tree);
  const IndexShift shift = IndexShift::Insertion(place_index, tree.size());
  // Runs later, inside the command. installation is captured by reference and the rest by value.
  // For each template, in kFrameFiles order, it reads the source and fails if it cannot. It then
  // records the destination's previous content next to the new bytes. Link rewrites are added
  // last.
  plan.collect_changes = [&installation, linked, shift,
                          folder = *folder]() -> gamedata::Result<std::vector<FileChange>> {
    std::vector<FileChange> changes;
    for (const TemplateCopy& copy : kFrameFiles) {
      const fs::path source = installation.Path(copy.source);
      auto bytes = gamedata::ReadFileBytes(source);
      if (!bytes) {
        return Status::Error(
            FileProblem(messages::kCannotReadFrameTemplate, source,
                        std::make_error_code(std::errc::no_such_file_or_directory)));
      }
      const fs::path path = gamedata::FindEntry(folder, copy.destination);
      gamedata::Result<std::optional<std::string>> before = ReadContent(path);
      if (!before) {
        return before.status();
      }
      changes.push_back({path, std::move(*before), std::move(bytes)});
    }
    gamedata::Result<LinkRewrite> rewrite = RewriteFrameLinks(linked, shift);
    if (!rewrite) {
      return rewrite.status();
    }
    for (FileChange& change : rewrite->changes) {
      changes.push_back(std::move(change));
    }
    return changes;
  };

  // The new frame's index becomes the selection after a successful commit.
  return Commit(text.arg(QString::fromStdString(name)), std::move(plan), place_index);
}

gamedata::Result<ClearedLinks> FrameTreeEditor::DeleteSelected() {
  if (!workspace_.has_project()) {
    return Status::Ok();
  }
  if (Status editable = TreeEditable(); !editable.ok()) {
    return editable;
  }
  const int selected = workspace_.selected_frame();
  if (selected < 0) {
    return Status::Error(std::string(messages::kNoFrameSelected));
  }
  const Project& project = workspace_.project();
  const FrameTree& tree = project.tree();
  // end is one past the subtree, so the frame and all its subframes are the lines from selected up
  // to end. select_after is taken from the old tree.
  const int end = tree.SubtreeEnd(selected);
  const int select_after = tree.SelectionAfterRemoving(selected);

  FrameTreePlan plan;
  plan.tree = tree;
  plan.tree.RemoveSubtree(selected);
  plan.frame_list = project.frame_list_path();
  plan.roots = Roots();
  // Undo shows the removed frame again; redo shows whichever line select_after names in the tree
  // after removal.
  plan.shown_after_undo = tree.item(selected).name;
  plan.shown_after_redo = NameAt(plan.tree, select_after);

  // The folders of the frame and its subframes wait aside for an undo; a
  // folder that a remaining line still names stays where it is.
  std::set<std::string> moved;
  for (int i = selected; i < end; ++i) {
    const std::string& name = tree.item(i).name;
    const auto folder = project.FrameFolder(name);
    // A line is skipped when it has no folder, when a surviving line still uses the name, when its
    // folder was already planned, or when no folder exists. For example, a subtree holding "A"
    // twice moves A's folder once.
    if (!folder || plan.tree.Find(name) || !moved.insert(name).second || !IsFolderEntry(*folder)) {
      continue;
    }
    const gamedata::Result<fs::path> place = kept_aside_.NewPlace();
    if (!place) {
      return place.status();
    }
    plan.folders.push_back({*folder, *place, false});
    plan.kept_places.push_back(*place);
  }

  ClearedLinks cleared_links;
  // Links are rewritten only in the remaining frames. shift records the removal of end − selected
  // lines starting at selected.
  const std::vector<fs::path> linked = FrameFolders(project, plan.tree);
  const IndexShift shift = IndexShift::Removal(selected, end - selected, tree.size());
  // cleared_links is captured by reference, so the callback may only run while this method runs,
  // that is, during Commit. The returned value is whatever it stored there.
  plan.collect_changes = [&cleared_links, linked,
                          shift]() -> gamedata::Result<std::vector<FileChange>> {
    gamedata::Result<LinkRewrite> rewrite = RewriteFrameLinks(linked, shift);
    if (!rewrite) {
      return rewrite.status();
    }
    cleared_links = {rewrite->cleared, rewrite->cleared_in};
    return std::move(rewrite->changes);
  };

  const QString text =
      QStringLiteral("Удаление кадра «%1»").arg(QString::fromStdString(tree.item(selected).name));
  if (Status done = Commit(text, std::move(plan), select_after); !done.ok()) {
    return done;
  }
  return cleared_links;
}

Status FrameTreeEditor::RenameSelected(const std::string& name) {
  if (Status editable = TreeEditable(); !editable.ok()) {
    return editable;
  }
  // Without a project, selected is -1, and the rename is refused as having no selection.
  const int selected = workspace_.has_project() ? workspace_.selected_frame() : -1;
  if (selected < 0) {
    return Status::Error(std::string(messages::kNoFrameSelected));
  }
  const Project& project = workspace_.project();
  const FrameTree& tree = project.tree();
  if (Status allowed = CheckFrameName(tree, name, FrameNaming::kRename); !allowed.ok()) {
    return allowed;
  }
  const std::string old_name = tree.item(selected).name;
  const auto new_folder = project.FrameFolder(name);
  if (!new_folder) {
    return NoFolderName(name);
  }
  FrameTreePlan plan;
  plan.tree = tree;
  // Only the name changes; the line keeps its place and depth.
  plan.tree.items()[static_cast<std::size_t>(selected)].name = name;
  plan.frame_list = project.frame_list_path();
  plan.roots = Roots();
  plan.shown_after_undo = old_name;
  plan.shown_after_redo = name;
  // A line whose folder is missing is renamed all the same: there is no
  // folder to follow it.
  if (const auto old_folder = project.FrameFolder(old_name);
      old_folder && IsFolderEntry(*old_folder)) {
    plan.folders.push_back({*old_folder, *new_folder, false});
  }
  // Read where the files are now; the command follows the folder's move.
  const std::vector<fs::path> linked = FrameFolders(project, tree);
  // Only the random lists are rewritten, because the frame's index, and so every link by index,
  // stays the same.
  plan.collect_changes = [linked, old_name, name] {
    return RenameInRandomLists(linked, old_name, name);
  };

  const QString text = QStringLiteral("Переименование кадра «%1» в «%2»")
                           .arg(QString::fromStdString(old_name), QString::fromStdString(name));
  return Commit(text, std::move(plan), selected);
}

JournalRoots FrameTreeEditor::Roots() const {
  // The two folders the command's journal works in: the project folder and the kept-aside folder.
  return {workspace_.project().folder(), workspace_.installation().kept_aside_folder()};
}

Status FrameTreeEditor::TreeEditable() const {
  // No project counts as editable. Otherwise the project's own refusal is checked before the
  // unread-tree check.
  if (!workspace_.has_project()) {
    return Status::Ok();
  }
  if (const Status& refusal = workspace_.project().edit_refusal(); !refusal.ok()) {
    return refusal;
  }
  return TreeEditRefusal(workspace_.project());
}

Status FrameTreeEditor::Commit(const QString& text, FrameTreePlan plan, int selection) {
  auto command = std::make_unique<FrameTreeCommand>(text, std::move(plan));
  // The tree is copied before the command is moved into the workspace, because the pointer is
  // empty afterwards. The copy is adopted only if Run succeeds.
  FrameTree after = command->tree();
  if (Status done = workspace_.Run(std::move(command)); !done.ok()) {
    return done;
  }
  workspace_.AdoptTree(std::move(after), selection);
  return Status::Ok();
}

}  // namespace editor
