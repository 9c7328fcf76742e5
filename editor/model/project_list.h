#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/status.h"

namespace editor {

class Installation;

// The project list "Проекты.txt": one project name a line, in the order the
// project manager shows them. Each name is the name of a game folder in
// "Игры".
class ProjectList {
 public:
  ProjectList() = default;
  explicit ProjectList(std::vector<std::string> names) : names_(std::move(names)) {}

  // Lines end at CR, LF or CR LF. A missing file is an empty list.
  static ProjectList Load(const std::filesystem::path& path);
  // Every name followed by CR LF, written atomically.
  gamedata::Status Save(const std::filesystem::path& path) const;

  const std::vector<std::string>& names() const { return names_; }
  int size() const { return static_cast<int>(names_.size()); }
  bool Contains(std::string_view name) const;  // exact, case-sensitive
  void Add(std::string name) { names_.push_back(std::move(name)); }
  void RemoveAt(int index);
  // Moves the item at `from` to take the place of the item at `to`; a `to`
  // past the end moves it to the end.
  void Move(int from, int to);

 private:
  std::vector<std::string> names_;
};

// Refuses a project name that is empty, already listed, or no plain folder
// name; the refusal carries the message to show.
gamedata::Status CheckNewProjectName(std::string_view name, const ProjectList& list);

// Creates a project from the installation's templates and adds it to the
// list and to "Проекты.txt". All or nothing: when a template is missing or a
// copy fails, the half-made game folder is removed, the list is unchanged and
// the message names the file.
gamedata::Status CreateProject(const Installation& installation, ProjectList& list,
                               const std::string& name);

// Deletes the project at `index`: its game folder and its line. Refuses the
// project that is open.
gamedata::Status DeleteProject(const Installation& installation, ProjectList& list, int index,
                               std::string_view open_project);

}  // namespace editor
