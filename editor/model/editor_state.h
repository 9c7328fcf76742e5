#pragma once

#include <filesystem>
#include <string>

namespace editor {

// Which installation, which project and which frame the editor works on;
// every path of an edit is built from it.
struct EditorState {
  std::filesystem::path editor_dir;  // `EditorDir`
  std::string open_project_name;     // `OpenProjectName`; empty: no project open
  std::string selected_frame_path;   // `SelectedFramePath`: "Кадры\" + the frame's name
  int selected_frame = -1;           // the frame's line in the tree
};

}  // namespace editor
