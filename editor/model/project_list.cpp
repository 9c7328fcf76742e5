/*
 * Keeps the ordered list of project names and creates and deletes projects against it. A
 * ProjectList holds the names in memory, and Load and Save read and write them as a text list.
 * CreateProject and DeleteProject work on a copy of the list, change the game folder and save the
 * copy to the installation's list file. They assign the copy to the caller's list only after that
 * save succeeds, so a failure leaves the caller's list as it was. FillGameFolder does the file
 * work of a new project from the templates in kProjectFiles.
 */
#include "editor/model/project_list.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "editor/io/file_helpers.h"
#include "editor/model/installation.h"
#include "editor/model/messages.h"
#include "editor/model/names.h"
#include "gamedata/text_list.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

namespace {

// In the order they are copied.
constexpr std::array<TemplateCopy, 14> kProjectFiles = {{
    {install_names::kEmptyPlaceholder, "Кадры.txt"},
    {install_names::kEmptyPlaceholder, "Переменные.txt"},
    {install_names::kPlayer, "Запуск игры.exe"},
    {install_names::kExitPicture, "меню/выход.jpg"},
    {install_names::kLoadPicture, "меню/загрузить.jpg"},
    {install_names::kSavePicture, "меню/сохранить.jpg"},
    {install_names::kNewGamePicture, "меню/новая игра.jpg"},
    {install_names::kBackgroundPicture, "меню/фон.jpg"},
    {install_names::kContinuePicture, "меню/продолжить.jpg"},
    {install_names::kEmptyPlaceholder, "звуки/фон.mp3"},
    {install_names::kEmptyPlaceholder, "звуки/выбор меню.mp3"},
    {install_names::kEmptyPlaceholder, "звуки/нажатие меню.mp3"},
    {install_names::kEmptyPlaceholder, "звуки/выбор диалога.mp3"},
    {install_names::kEmptyPlaceholder, "звуки/нажатие диалога.mp3"},
}};

// Makes the two subfolders first, because several destinations lie inside them, then copies every
// template in kProjectFiles order. The first failing folder or copy ends the work and its status
// is returned, leaving what was already made for the caller to remove.
Status FillGameFolder(const Installation& installation, const fs::path& folder) {
  for (const char* sub : {"меню", "звуки"}) {
    if (Status made = ForceFolderPath(folder / sub); !made.ok()) {
      return made;
    }
  }
  for (const TemplateCopy& copy : kProjectFiles) {
    const fs::path destination = folder / fs::path(std::string(copy.destination));
    if (Status copied = CopyFileKeepDate(installation.Path(copy.source), destination);
        !copied.ok()) {
      return copied;
    }
  }
  // The player must stay runnable in its new place.
  std::error_code error;
  // Adds execute bits for owner, group and others to the copied player; the error code overload
  // keeps this from throwing, and only the statuses of the folders and copies decide the result.
  fs::permissions(folder / "Запуск игры.exe",
                  fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add, error);
  return Status::Ok();
}

}  // namespace

ProjectList ProjectList::Load(const fs::path& path) {
  auto lines = gamedata::ReadTextList(path);
  // ReadTextList yields nothing when the file cannot be read, and that becomes an empty list.
  return lines ? ProjectList(std::move(*lines)) : ProjectList();
}

Status ProjectList::Save(const fs::path& path) const {
  return gamedata::WriteTextList(path, names_);
}

bool ProjectList::Contains(std::string_view name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

void ProjectList::RemoveAt(int index) {
  // An index outside 0 to size()-1 changes nothing.
  if (index >= 0 && index < size()) {
    names_.erase(names_.begin() + index);
  }
}

void ProjectList::Move(int from, int to) {
  // An invalid `from`, or a `from` equal to `to`, leaves the list as it is; `to` needs no check
  // here because it is clamped after the erase.
  if (from < 0 || from >= size() || from == to) {
    return;
  }
  // Example with [a, b, c, d]: Move(0, 2) takes a out, leaving [b, c, d], and inserts it at 2,
  // giving [b, c, a, d]; Move(0, 10) clamps 10 to 3 and puts a last, and a negative `to` puts it
  // first.
  std::string name = std::move(names_[static_cast<std::size_t>(from)]);
  names_.erase(names_.begin() + from);
  const int place = std::clamp(to, 0, size());
  names_.insert(names_.begin() + place, std::move(name));
}

Status CheckNewProjectName(std::string_view name, const ProjectList& list) {
  // The checks run in this order, so an empty name gets the no-name message rather than the
  // bad-name one, and a listed name is reported only when it passes every other check.
  if (name.empty()) {
    return Status::Error(std::string(messages::kNoProjectName));
  }
  if (!IsPlainFolderName(name)) {
    return Status::Error(std::string(messages::kBadProjectName));
  }
  if (!FitsWindows1251(name)) {
    // "Проекты.txt" is Windows-1251: the name read back would name another folder.
    return Status::Error(std::string(messages::kProjectNameEncoding));
  }
  if (list.Contains(name)) {
    return Status::Error(std::string(messages::kProjectExists));
  }
  return Status::Ok();
}

Status CreateProject(const Installation& installation, ProjectList& list, const std::string& name) {
  if (Status allowed = CheckNewProjectName(name, list); !allowed.ok()) {
    return allowed;
  }
  // The name has passed the plain-folder check above before GameFolder's result is dereferenced.
  const fs::path folder = *installation.GameFolder(name);
  std::error_code error;
  // symlink_status sees a link itself, even a dangling one, so any entry of that name refuses the
  // project; on an error the status counts as not existing.
  if (fs::exists(fs::symlink_status(folder, error))) {
    // A folder that no list line names still belongs to somebody.
    return Status::Error(FileProblem(messages::kProjectFolderExists, folder,
                                     std::make_error_code(std::errc::file_exists)));
  }
  if (Status made = ForceFolderPath(folder); !made.ok()) {
    return made;
  }
  // A failed fill or save removes the whole new folder; the deletion's own status is ignored and
  // the first failure is returned.
  if (Status filled = FillGameFolder(installation, folder); !filled.ok()) {
    (void)DeleteFolderTree(folder);
    return filled;
  }
  // The caller's list is replaced only after the saved file holds the new name.
  ProjectList updated = list;
  updated.Add(name);
  if (Status saved = updated.Save(installation.project_list()); !saved.ok()) {
    (void)DeleteFolderTree(folder);
    return saved;
  }
  list = std::move(updated);
  return Status::Ok();
}

Status DeleteProject(const Installation& installation, ProjectList& list, int index,
                     std::string_view open_project) {
  if (index < 0 || index >= list.size()) {
    return Status::Error(std::string(messages::kChooseProjectToDelete));
  }
  // `name` refers into `list`, which stays untouched until the end, so it stays valid while
  // `updated` changes.
  const std::string& name = list.names()[static_cast<std::size_t>(index)];
  // With an empty `open_project` no name is refused as the open one.
  if (!open_project.empty() && name == open_project) {
    return Status::Error(std::string(messages::kProjectIsOpen));
  }
  ProjectList updated = list;
  updated.RemoveAt(index);
  // A line that names no plain folder is only taken off the list: deleting
  // it could reach outside "Игры".
  if (const auto folder = installation.GameFolder(name)) {
    // A failed folder deletion returns before the save, so the line stays both on the list and in
    // the file.
    if (Status deleted = DeleteFolderTree(*folder); !deleted.ok()) {
      return deleted;
    }
  }
  if (Status saved = updated.Save(installation.project_list()); !saved.ok()) {
    return saved;
  }
  list = std::move(updated);
  return Status::Ok();
}

}  // namespace editor
