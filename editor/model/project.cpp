/*
 * Opens a project's folder under the installation's games folder, then keeps its frame tree,
 * settings and frame paths. Open checks the name and the folder first. It then completes any
 * interrupted batch, removes stray temporaries only while edits are allowed, requires that the
 * frame list exists, and loads the tree and settings. Reading problems after that are kept in
 * tree_reading_ instead of failing. FrameFolder guards every frame path: the name must be one
 * plain folder name, and HeldByGame must accept the result.
 */
#include "editor/model/project.h"

#include <system_error>

#include "editor/io/batch_recovery.h"
#include "editor/io/file_helpers.h"
#include "editor/io/file_messages.h"
#include "editor/model/installation.h"
#include "editor/model/messages.h"
#include "editor/model/names.h"
#include "gamedata/file_io.h"

namespace editor {

namespace fs = std::filesystem;
namespace names = gamedata::names;

namespace {

// Why "Кадры.txt" that exists could not be read.
std::string UnreadableList(const fs::path& list, bool readable) {
  // The size only chooses the wording; when it cannot be read, the reason falls back to a read
  // error.
  std::error_code error;
  const auto size = fs::file_size(list, error);
  // `readable` false means GameFolder::Readable refused the list; the size limit is given in whole
  // megabytes, rounded down.
  const std::string why =
      !readable ? "это не обычный файл внутри проекта"
      : !error && size > gamedata::kTextFileByteLimit
          ? "он больше " + std::to_string(gamedata::kTextFileByteLimit / (1024 * 1024)) + " МБ"
          : "ошибка чтения";
  return "Список кадров " + QuotedPath(list) + " не прочитан: " + why + ".";
}

}  // namespace

gamedata::Result<Project> Project::Open(const Installation& installation, const std::string& name,
                                        fs::file_time_type started) {
  const auto folder = installation.GameFolder(name);
  if (!folder) {
    return gamedata::Status::Error(messages::ProjectNameNotFolder(name));
  }
  std::error_code error;
  if (!fs::is_directory(*folder, error)) {
    // When is_directory reports no error (e.g. the path names a file), the problem is given as a
    // missing folder.
    return gamedata::Status::Error(
        FileProblem(messages::kCannotOpenProjectFolder, *folder,
                    error ? error : std::make_error_code(std::errc::no_such_file_or_directory)));
  }
  Project project(name, *folder);
  // Recovery covers both the project folder and the kept-aside folder, and runs before anything in
  // the project is read.
  const BatchRecovery recovery =
      RecoverInterruptedBatch({*folder, installation.kept_aside_folder()});
  project.opening_notice_ = recovery.notice;
  project.edit_refusal_ = recovery.refusal;
  // Removing temporaries is itself a write, so it is skipped when recovery left the project
  // read-only.
  if (recovery.refusal.ok()) {
    RemoveStrayTemporaries(*folder, started);
  }
  // A missing list fails the opening; a list that exists but cannot be read still opens, with the
  // reason in tree_reading_.
  if (!EntryExists(project.frame_list_path())) {
    return gamedata::Status::Error(
        FileProblem(file_messages::kCannotOpenFile, project.frame_list_path(),
                    std::make_error_code(std::errc::no_such_file_or_directory)));
  }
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
  const fs::path list = frame_list_path();
  const auto readable = game_folder().Readable(list);
  const auto bytes = readable ? gamedata::ReadFileBytes(*readable) : std::nullopt;
  if (!bytes) {
    // Both failures leave an empty tree: a list that does not exist reads as Ok, one that exists
    // but cannot be read gets its reason.
    tree_ = FrameTree();
    tree_reading_ = EntryExists(list)
                        ? gamedata::Status::Error(UnreadableList(list, readable.has_value()))
                        : gamedata::Status::Ok();
    return;
  }
  // A parse that stops early keeps the frames read before the stop, and `stopped` says why.
  FrameTree::ReadResult read = FrameTree::Parse(*bytes);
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
  // An index outside the tree gives an empty string; the name is used as it stands, with no
  // folder-name check.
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
  // The plain-name check comes first, so ".." or a slash cannot climb out; HeldByGame then catches
  // links.
  fs::path folder = Path(names::kFramesFolder) / fs::path(std::string(name));
  // A folder that is a link out of the project (or lies in one) is neither
  // read nor written: the project is a folder anyone can send.
  if (!HeldByGame(game_folder(), folder)) {
    return std::nullopt;
  }
  return folder;
}

std::optional<std::string> Project::FrameUnusable(int index) const {
  // A bad index and a usable frame both give nothing, so a reason comes only for an existing frame
  // without a folder.
  if (index < 0 || index >= tree_.size() || FrameFolder(index)) {
    return std::nullopt;
  }
  const std::string& name = tree_.item(index).name;
  // A plain name here means FrameFolder failed only on HeldByGame, so the folder leads outside.
  return IsPlainFolderName(name)
             ? "Папка кадра «" + name + "» ведёт за пределы проекта; этот кадр нельзя открыть."
             : "Строка списка кадров «" + name +
                   "» не может быть именем папки; этот кадр нельзя открыть.";
}

std::optional<EditedFrame> Project::Frame(int index) const {
  const auto folder = FrameFolder(index);
  if (!folder) {
    return std::nullopt;
  }
  // FrameFolder is reused, so a folder that leads out of the project also gives nothing.
  return EditedFrame{*folder, tree_.item(index).name};
}

}  // namespace editor
