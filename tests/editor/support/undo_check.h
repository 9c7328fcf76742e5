#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "editor/commands/editor_command.h"
#include "editor/commands/file_snapshot.h"
#include "editor/session/workspace.h"

namespace editor_testing {

// Runs `command` through the workspace, then checks that undo puts `files`
// back byte for byte (a file that was missing is missing again) and that
// redo brings back exactly what the command wrote.
inline void ExpectExactUndoRedo(editor::Workspace& workspace,
                                std::unique_ptr<editor::EditorCommand> command,
                                const std::vector<std::filesystem::path>& files) {
  const auto before = editor::TakeSnapshots(files);
  const gamedata::Status done = workspace.Run(std::move(command));
  ASSERT_TRUE(done.ok()) << done.message();
  const auto after = editor::TakeSnapshots(files);
  ASSERT_NE(after, before) << "the command changed nothing";
  workspace.undo_stack().undo();
  EXPECT_EQ(editor::TakeSnapshots(files), before);
  workspace.undo_stack().redo();
  EXPECT_EQ(editor::TakeSnapshots(files), after);
}

}  // namespace editor_testing
