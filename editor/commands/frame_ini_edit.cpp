/*
 * Builds a one-file edit that loads an INI file of a frame folder, applies a change and saves it.
 * When the frame has no folder, it returns a command with no files whose edit only fails with a
 * reason.
 */
#include "editor/commands/frame_ini_edit.h"

#include "editor/model/messages.h"
#include "editor/model/names.h"
#include "editor/model/project.h"
#include "gamedata/game_folder.h"
#include "gamedata/ini_file.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

std::unique_ptr<FileEditCommand> MakeFrameIniEdit(
    const Project& project, int frame, std::string_view file_name, const QString& text,
    std::function<void(gamedata::IniDocument&)> change) {
  const auto folder = project.FrameFolder(frame);
  ChangeScope scope;
  if (!folder) {
    // An index inside the tree names a frame that has no usable folder; any other index, such as
    // -1, means no frame is chosen.
    const bool listed = frame >= 0 && frame < project.tree().size();
    std::string reason = listed ? FrameNameIsNoFolder(project.tree().item(frame).name)
                                : std::string(messages::kNoFrameSelected);
    return std::make_unique<FileEditCommand>(
        text, scope, std::vector<fs::path>{},
        [reason = std::move(reason)] { return Status::Error(reason); });
  }
  scope.frame = project.tree().item(frame).name;
  const fs::path file = gamedata::FindEntry(*folder, file_name);
  return std::make_unique<FileEditCommand>(
      text, std::move(scope), std::vector<fs::path>{file}, [file, change = std::move(change)] {
        auto document = gamedata::IniDocument::LoadForUpdate(file);
        // A file that cannot be loaded for update is reported as unwritable, and change never runs
        // on it.
        if (!document) {
          return Status::Error(gamedata::UnableToWriteMessage(file));
        }
        change(*document);
        return document->Save(file);
      });
}

}  // namespace editor
