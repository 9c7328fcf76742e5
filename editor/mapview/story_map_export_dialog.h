#pragma once

#include <QString>

#include <filesystem>
#include <optional>

class QWidget;

namespace editor {

// Asks where to save the story map as "svg" or "png"; nothing when the
// author cancels. The file name gets the format's ending when it lacks one.
std::optional<std::filesystem::path> AskStoryMapExportFile(QWidget& parent, const QString& format);

}  // namespace editor
