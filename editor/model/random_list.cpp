/*
 * Finds, reads and checks a frame's random-list files. The path is built from the target's file
 * name inside the frame's folder. The load reads the file only through the game folder's
 * readability check, and RandomListRefusal decides whether a frame name may be appended. A step
 * that yields nothing ends in an empty result rather than an error.
 */
#include "editor/model/random_list.h"

#include <algorithm>

#include "editor/model/messages.h"
#include "editor/model/project.h"
#include "gamedata/frame_record.h"
#include "gamedata/game_folder.h"
#include "gamedata/text_list.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

std::optional<fs::path> RandomListPath(const EditedFrame& frame, std::string_view target) {
  const std::string file_name = gamedata::RandomListFileName(target);
  // The file name is built even for an empty target, but an empty target gives no path, and
  // neither does a file name that IsPlainPathComponent rejects.
  if (target.empty() || !gamedata::IsPlainPathComponent(file_name)) {
    return std::nullopt;
  }
  return frame.File(file_name);
}

std::optional<fs::path> RandomListPath(const Project& project, int frame, std::string_view target) {
  const auto edited = project.Frame(frame);
  // A frame number the project has no frame for gives no path.
  return edited ? RandomListPath(*edited, target) : std::nullopt;
}

std::vector<std::string> LoadRandomList(const Project& project, int frame,
                                        std::string_view target) {
  const auto path = RandomListPath(project, frame, target);
  // Only a regular file of the project: a link to a file elsewhere is not read.
  const auto readable = path ? project.game_folder().Readable(*path) : std::nullopt;
  // Each missing link of the chain (path, readable file or read lines) ends in an empty list.
  auto lines = readable ? gamedata::ReadTextList(*readable) : std::nullopt;
  return lines ? std::move(*lines) : std::vector<std::string>();
}

std::optional<std::string_view> RandomListRefusal(std::string_view target,
                                                  const std::vector<std::string>& list,
                                                  std::string_view name) {
  // The target check comes first, so an empty target is reported even when `name` is already in
  // `list`.
  if (target.empty()) {
    return messages::kNoRandomListTarget;
  }
  if (std::find(list.begin(), list.end(), name) != list.end()) {
    return messages::kFrameAlreadyListed;
  }
  return std::nullopt;
}

}  // namespace editor
