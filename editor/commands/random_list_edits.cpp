#include "editor/commands/random_list_edits.h"

#include "editor/model/messages.h"
#include "editor/model/project.h"
#include "editor/model/random_list.h"
#include "gamedata/text_list.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

std::unique_ptr<EditorCommand> MakeWriteRandomListCommand(const Project& project, int frame,
                                                          std::string_view target,
                                                          std::vector<std::string> lines,
                                                          const QString& text) {
  const auto path = RandomListPath(project, frame, target);
  if (!path) {
    const std::string_view refusal =
        target.empty() ? messages::kNoRandomListTarget : messages::kNoFrameSelected;
    return std::make_unique<FileEditCommand>(
        text, ChangeScope{}, std::vector<fs::path>{},
        [refusal] { return Status::Error(std::string(refusal)); });
  }
  ChangeScope scope;
  scope.frame = project.tree().item(frame).name;
  return std::make_unique<FileEditCommand>(
      text, std::move(scope), std::vector<fs::path>{*path},
      [file = *path, lines = std::move(lines)] { return gamedata::WriteTextList(file, lines); });
}

}  // namespace editor
