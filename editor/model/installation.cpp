/*
 * Finds the editor's installation folder and keeps a user's copy of it in step with the shipped
 * one. Locate uses the executable's folder when a probe file can be created there, and otherwise
 * the user folder. FollowShipped copies the whole shipped folder while the copy has no project
 * list yet. After that it refreshes only template files: pictures, help, and "Системная" except
 * the preferences file and the kept-aside folder. Path and GameFolder turn format-spelled names
 * into host paths under the root.
 */
#include "editor/model/installation.h"

#include <cstdio>
#include <system_error>

#include "editor/io/file_helpers.h"
#include "editor/model/messages.h"
#include "editor/model/names.h"
#include "gamedata/file_io.h"
#include "gamedata/game_folder.h"

namespace editor {

namespace fs = std::filesystem;

namespace {

// What follows the installation at every start: the templates and the help,
// never what the author made or set.
bool IsTemplate(const fs::path& relative) {
  // The first path component decides; an empty relative path has none and is no template.
  auto part = relative.begin();
  if (part == relative.end()) {
    return false;
  }
  const std::string first = part->string();
  if (first == install_names::kPicturesFolder || first == install_names::kHelpFolder) {
    return true;
  }
  // "Системная" alone is the folder itself, not a file in it, so it needs a second component.
  if (first != install_names::kSystemFolder || ++part == relative.end()) {
    return false;
  }
  const std::string second = part->string();
  // Only the second component is compared, so everything below "Удалённые кадры" is skipped too,
  // e.g. "Системная/Удалённые кадры/a/b" gives false.
  return second != "настройки.ini" && second != "Удалённые кадры";
}

bool RefreshTemplates(const fs::path& from, const fs::path& to) {
  std::error_code error;
  bool ok = true;
  // One error_code serves every call, and a successful increment clears it, so a failed relative,
  // create_directories or copy skips one entry while a failed iteration ends the walk.
  for (auto it = fs::recursive_directory_iterator(from, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const fs::path relative = fs::relative(it->path(), from, error);
    if (error || !IsTemplate(relative) || !it->is_regular_file(error)) {
      continue;
    }
    const fs::path target = to / relative;
    fs::create_directories(target.parent_path(), error);
    // The copy comes before `&& ok`, so one failed copy does not stop the others from being tried.
    ok = CopyFileKeepDate(it->path(), target).ok() && ok;
  }
  return ok && !error;
}

}  // namespace

bool FolderIsWritable(const fs::path& folder) {
  std::error_code error;
  const fs::path probe = folder / ".razvilka-write-test";
  if (!fs::is_directory(folder, error)) {
    return false;
  }
  {
    // "wb" creates the probe or truncates a leftover one; failing to remove it afterwards does not
    // change the answer.
    FILE* file = std::fopen(probe.c_str(), "wb");
    if (file == nullptr) {
      return false;
    }
    std::fclose(file);
  }
  fs::remove(probe, error);
  return true;
}

Installation Installation::Locate(const fs::path& executable_folder, const fs::path& user_folder) {
  return Locate(executable_folder, user_folder, FolderIsWritable(executable_folder));
}

Installation Installation::Locate(const fs::path& executable_folder, const fs::path& user_folder,
                                  bool executable_folder_writable) {
  return Installation(executable_folder_writable ? executable_folder : user_folder);
}

gamedata::Status Installation::FollowShipped(const fs::path& shipped_folder) const {
  std::error_code error;
  // When either path is missing, equivalent reports an error and false, so a copy still to be made
  // goes on to be created.
  if (fs::equivalent(root_, shipped_folder, error)) {
    return gamedata::Status::Ok();
  }
  fs::create_directories(root_, error);
  // A missing project list marks the first start; an error from create_directories is left for the
  // copy to report.
  if (!fs::exists(project_list(), error)) {
    return CopyFolderContents(shipped_folder, root_);
  }
  if (!RefreshTemplates(shipped_folder, root_)) {
    return gamedata::Status::Error(messages::TemplatesNotRefreshed(root_));
  }
  return gamedata::Status::Ok();
}

fs::path Installation::Path(std::string_view format_path) const {
  const auto resolved = gamedata::GameFolder(root_).Resolve(format_path);
  // Without a match from Resolve, the name is simply appended to the root.
  return resolved ? *resolved : root_ / fs::path(std::string(format_path));
}

std::optional<fs::path> Installation::GameFolder(std::string_view project_name) const {
  if (!IsPlainFolderName(project_name)) {
    return std::nullopt;
  }
  return games_folder() / fs::path(std::string(project_name));
}

}  // namespace editor
