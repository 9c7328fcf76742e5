#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/commands/editor_command.h"
#include "editor/model/edited_frame.h"

namespace editor {

// Writes the whole list to the target's file, replacing it atomically; an
// empty list is a file of 0 bytes.
std::unique_ptr<EditorCommand> MakeRandomListEdit(const std::optional<EditedFrame>& frame,
                                                  std::string_view target,
                                                  std::vector<std::string> lines,
                                                  const QString& text);

}  // namespace editor
