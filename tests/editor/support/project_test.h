#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/session/workspace.h"
#include "tests/editor/support/installation_fixture.h"

namespace editor_testing {

// A test on the project "Сказка", open in a workspace, whose frames are
// `frame_lines` (by default "Пролог", its subframe "Встреча", and "Глава").
class ProjectTest : public testing::Test {
 protected:
  explicit ProjectTest(const std::vector<std::string>& frame_lines = {"Пролог", "\tВстреча",
                                                                      "Глава"}) {
    fixture.AddProject("Сказка", frame_lines);
    workspace = std::make_unique<editor::Workspace>(fixture.installation());
    EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
  }

  editor::Project& project() { return workspace->project(); }
  // A file of the game folder, by its path inside it.
  std::filesystem::path GamePath(const std::string& relative) const {
    return fixture.folder / ("Игры/Сказка/" + relative);
  }
  std::string GameText(const std::string& relative) const {
    return fixture.folder.ReadText("Игры/Сказка/" + relative);
  }
  std::string GameBytes(const std::string& relative) const {
    return fixture.folder.ReadBytes("Игры/Сказка/" + relative);
  }

  InstallationFixture fixture;
  std::unique_ptr<editor::Workspace> workspace;
};

}  // namespace editor_testing
