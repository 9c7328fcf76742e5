#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "editor/commands/editor_command.h"
#include "editor/model/edited_frame.h"

namespace gamedata {
class IniDocument;
}

namespace editor {

// An edit of one INI file in a frame's folder, such as "диалог.ini" or
// "переменные.ini": the file is read, changed and written back whole and at
// once, and its undo puts the bytes back. No frame gives a command that
// fails with «Кадр не выбран!».
std::unique_ptr<FileEditCommand> MakeFrameIniEdit(
    const std::optional<EditedFrame>& frame, std::string_view file_name, const QString& text,
    std::function<void(gamedata::IniDocument&)> change);

}  // namespace editor
