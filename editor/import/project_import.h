#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/status.h"

namespace editor {

class Installation;
class ProjectList;

// `OtherEditorDir`: the other installation, given by its editor program or
// by its folder.
std::filesystem::path OtherEditorDir(const std::filesystem::path& chosen);

// The projects another installation lists. A line that is no plain folder
// name is left out and named in `skipped`, so that no name read from there
// can lead anywhere but into its "Игры".
struct ImportableProjects {
  gamedata::Status status = gamedata::Status::Ok();  // a list that cannot be read
  std::vector<std::string> names;
  std::vector<std::string> skipped;  // messages, one per line left out
};
ImportableProjects ListImportableProjects(const std::filesystem::path& other_editor_dir);

// Asks for another name: `proposal` is put in the field, `problem` tells why
// the last answer was refused (empty when the name is merely taken). Nothing
// when the author cancels.
using NamePrompt = std::function<std::optional<std::string>(const std::string& proposal,
                                                            const std::string& problem)>;

// `UniqueProjectName`: the name itself when it is free here, otherwise what
// the author answers to "Новое имя:" (the taken name + "_1" proposed), asked
// again until the answer is a valid project name that is neither listed nor
// a folder in "Игры". Nothing when the author cancels.
std::optional<std::string> UniqueProjectName(const std::string& name, const ProjectList& list,
                                             const Installation& installation,
                                             const NamePrompt& ask);

struct ImportProgress {
  std::int64_t files_done = 0;
  std::int64_t files_total = 0;
  std::int64_t bytes_done = 0;
  std::int64_t bytes_total = 0;
};
// Told as the copy goes on; answering false stops the import.
using ImportProgressHandler = std::function<bool(const ImportProgress&)>;

struct ImportResult {
  gamedata::Status status = gamedata::Status::Ok();
  std::filesystem::path folder;    // the new game folder, once it is complete
  std::vector<std::string> notes;  // what was left out, one message each
};

// The copy of `ImportProject`: project `name` of the other installation
// becomes the game folder `new_name` here, its frame folders of the older
// layout moved into "Кадры". The copy is made in a hidden folder beside the
// games and renamed into place when complete, so a failure or a cancel
// leaves nothing behind. Links and special files are left out, never
// followed; nothing outside the new folder is written. Runs on any thread.
ImportResult CopyProjectIn(const Installation& ours, const std::filesystem::path& other_editor_dir,
                           const std::string& name, const std::string& new_name,
                           const ImportProgressHandler& progress);

// Adds a copied project at the end of the list and writes "Проекты.txt"; if
// that fails the copied folder is removed and the list stays as it was.
gamedata::Status AddImportedProject(const Installation& ours, ProjectList& list,
                                    const std::string& new_name);

}  // namespace editor
