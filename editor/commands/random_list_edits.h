#pragma once

#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/commands/editor_command.h"

namespace editor {

class Project;

// Writes the whole list to the target's file, replacing it atomically; an
// empty list is a file of 0 bytes.
std::unique_ptr<EditorCommand> MakeWriteRandomListCommand(const Project& project, int frame,
                                                          std::string_view target,
                                                          std::vector<std::string> lines,
                                                          const QString& text);

}  // namespace editor
