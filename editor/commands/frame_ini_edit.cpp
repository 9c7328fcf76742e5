#include "editor/commands/frame_ini_edit.h"

#include "editor/model/messages.h"
#include "gamedata/ini_file.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

std::unique_ptr<FileEditCommand> MakeFrameIniEdit(
    const std::optional<EditedFrame>& frame, std::string_view file_name, const QString& text,
    std::function<void(gamedata::IniDocument&)> change) {
  if (!frame) {
    return MakeRefusedEdit(text, messages::kNoFrameSelected);
  }
  ChangeScope scope;
  scope.frame = frame->name;
  const fs::path file = frame->File(file_name);
  return std::make_unique<FileEditCommand>(
      text, std::move(scope), std::vector<fs::path>{file}, [file, change = std::move(change)] {
        auto document = gamedata::IniDocument::LoadForUpdate(file);
        if (!document) {
          return Status::Error(gamedata::UnableToWriteMessage(file));
        }
        change(*document);
        return document->Save(file);
      });
}

}  // namespace editor
