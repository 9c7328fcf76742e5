#include "editor/model/project.h"

#include "editor/model/installation.h"
#include "editor/model/messages.h"
#include "editor/model/names.h"

namespace editor {

namespace fs = std::filesystem;
namespace names = gamedata::names;

gamedata::Result<Project> Project::Open(const Installation& installation, const std::string& name) {
  const auto folder = installation.GameFolder(name);
  if (!folder) {
    return gamedata::Status::Error(messages::ProjectNameNotFolder(name));
  }
  Project project(name, *folder);
  project.ReloadTree();
  project.ReloadSettings();
  return project;
}

fs::path Project::Path(std::string_view format_path) const {
  const auto resolved = game_folder().Resolve(format_path);
  return resolved ? *resolved : folder_ / fs::path(std::string(format_path));
}

fs::path Project::frame_list_path() const {
  return Path(names::kFrameList);
}

void Project::ReloadTree() {
  FrameTree::ReadResult read = FrameTree::Load(frame_list_path());
  tree_ = std::move(read.tree);
  tree_reading_ = std::move(read.stopped);
}

void Project::ReloadSettings() {
  settings_ = gamedata::GameSettings::Load(game_folder());
}

std::vector<std::string> Project::VariableNames() const {
  return gamedata::LoadVariableNames(game_folder());
}

std::string Project::FramePath(int index) const {
  return index >= 0 && index < tree_.size() ? gamedata::FrameFolderPath(tree_.item(index).name)
                                            : std::string();
}

std::optional<fs::path> Project::FrameFolder(int index) const {
  if (index < 0 || index >= tree_.size()) {
    return std::nullopt;
  }
  return FrameFolder(tree_.item(index).name);
}

std::optional<fs::path> Project::FrameFolder(std::string_view name) const {
  if (!IsPlainFolderName(name)) {
    return std::nullopt;
  }
  return Path(names::kFramesFolder) / fs::path(std::string(name));
}

std::optional<EditedFrame> Project::Frame(int index) const {
  const auto folder = FrameFolder(index);
  if (!folder) {
    return std::nullopt;
  }
  return EditedFrame{*folder, tree_.item(index).name};
}

}  // namespace editor
