#pragma once

#include <string>
#include <vector>

#include "editor/model/installation.h"
#include "tests/support/temp_folder.h"

namespace editor_testing {

// An editor installation in a temporary folder, with every template in place
// (pictures are small real JPEG files) and an empty project list.
class InstallationFixture {
 public:
  InstallationFixture();

  editor::Installation installation() const { return editor::Installation(folder.path()); }
  // A project folder with the given frame-list lines (TABs for subframes),
  // each frame with a dialog record, listed in "Проекты.txt".
  void AddProject(const std::string& name, const std::vector<std::string>& frame_lines);
  std::string GameFile(const std::string& project, const std::string& relative) const {
    return "Игры/" + project + "/" + relative;
  }

  testing_support::TempFolder folder;
};

// A small JPEG picture of the given size, one colour.
std::string JpegBytes(int width, int height);

}  // namespace editor_testing
