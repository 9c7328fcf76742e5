/*
 * Builds the command that rewrites one random list of the edited frame as text lines, or a refused
 * edit when no list path is found.
 */
#include "editor/commands/random_list_edits.h"

#include "editor/model/messages.h"
#include "editor/model/random_list.h"
#include "gamedata/text_list.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

std::unique_ptr<EditorCommand> MakeRandomListEdit(const std::optional<EditedFrame>& frame,
                                                  std::string_view target,
                                                  std::vector<std::string> lines,
                                                  const QString& text) {
  const auto path = frame ? RandomListPath(*frame, target) : std::nullopt;
  if (!path) {
    // An empty target gets the no-target message; any other failure is reported as no frame
    // selected.
    return MakeRefusedEdit(
        text, target.empty() ? messages::kNoRandomListTarget : messages::kNoFrameSelected);
  }
  ChangeScope scope;
  scope.frame = frame->name;
  // The path and lines are moved into the lambda and written only when the command runs.
  return std::make_unique<FileEditCommand>(
      text, std::move(scope), std::vector<fs::path>{*path},
      [file = *path, lines = std::move(lines)] { return gamedata::WriteTextList(file, lines); });
}

}  // namespace editor
