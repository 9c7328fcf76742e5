#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string_view>

#include "editor/commands/editor_command.h"

namespace gamedata {
class IniDocument;
}

namespace editor {

class Project;

// An edit of one INI file in a frame's folder, such as "диалог.ini" or
// "переменные.ini": the file is read, changed and written back whole and at
// once, and its undo puts the bytes back. A frame that has no folder name
// gives a command that fails with a message.
std::unique_ptr<FileEditCommand> MakeFrameIniEdit(
    const Project& project, int frame, std::string_view file_name, const QString& text,
    std::function<void(gamedata::IniDocument&)> change);

}  // namespace editor
