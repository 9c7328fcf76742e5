#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace editor {

// The frame an edit changes: its host folder, and its name, by which the
// windows find it again after an undo. Every command names its frame this
// way; Project::Frame and SelectedFrame give it.
struct EditedFrame {
  std::filesystem::path folder;
  std::string name;

  // The frame's file of that name, found without regard to letter case.
  std::filesystem::path File(std::string_view file_name) const;
};

}  // namespace editor
