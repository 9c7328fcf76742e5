#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/model/edited_frame.h"
#include "editor/model/frame_tree.h"
#include "gamedata/game_folder.h"
#include "gamedata/game_settings.h"
#include "gamedata/result.h"

namespace editor {

class Installation;

// The open project: its game folder, its frame tree, and the game settings
// that the editor shows.
class Project {
 public:
  // Fails for a name that is no folder name, and when the project's folder
  // or its "Кадры.txt" is missing. A batch that a crash interrupted is
  // completed first (opening_notice() tells what was done; edit_refusal()
  // why the project may only be read when it could not be), and the
  // temporary files of interrupted writes older than `started` are removed.
  // A list that cannot be read, or not to its end, keeps what was read, and
  // tree_reading() says why.
  static gamedata::Result<Project> Open(
      const Installation& installation, const std::string& name,
      std::filesystem::file_time_type started = std::filesystem::file_time_type::clock::now());

  Project(std::string name, std::filesystem::path folder)
      : name_(std::move(name)), folder_(std::move(folder)) {}

  const std::string& name() const { return name_; }
  const std::filesystem::path& folder() const { return folder_; }
  gamedata::GameFolder game_folder() const { return gamedata::GameFolder(folder_); }
  // Host path of a path in the format's spelling inside the game folder.
  std::filesystem::path Path(std::string_view format_path) const;
  std::filesystem::path frame_list_path() const;

  FrameTree& tree() { return tree_; }
  const FrameTree& tree() const { return tree_; }
  // Reads "Кадры.txt" again, as after an undo.
  void ReloadTree();
  // Why the last reading of "Кадры.txt" ended before the list's end; Ok when
  // it was read whole.
  const gamedata::Status& tree_reading() const { return tree_reading_; }

  // What opening found and did about an interrupted change; empty when
  // nothing.
  const std::string& opening_notice() const { return opening_notice_; }
  // Why no edit may be written to the project; Ok when edits may.
  const gamedata::Status& edit_refusal() const { return edit_refusal_; }

  const gamedata::GameSettings& settings() const { return settings_; }
  void ReloadSettings();

  std::vector<std::string> VariableNames() const;

  // "Кадры\" + name: the frame's folder in the format's spelling.
  std::string FramePath(int index) const;
  // Host folder of a frame; nothing when the index names no frame, its name
  // is no plain folder name, or the folder leads out of the project.
  std::optional<std::filesystem::path> FrameFolder(int index) const;
  std::optional<std::filesystem::path> FrameFolder(std::string_view name) const;
  // The frame as edits name it; nothing when the index names no frame or its
  // name is no plain folder name.
  std::optional<EditedFrame> Frame(int index) const;
  // Why the frame at `index` cannot be used: its line is no plain folder
  // name, or its folder is a link out of the project. Nothing when it can.
  std::optional<std::string> FrameUnusable(int index) const;

 private:
  std::string name_;
  std::filesystem::path folder_;
  FrameTree tree_;
  gamedata::Status tree_reading_ = gamedata::Status::Ok();
  std::string opening_notice_;
  gamedata::Status edit_refusal_ = gamedata::Status::Ok();
  gamedata::GameSettings settings_;
};

}  // namespace editor
