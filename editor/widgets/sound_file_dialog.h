#pragma once

#include <filesystem>
#include <optional>

class QWidget;

namespace editor {

// The editor's one sound file dialog: MP3, WAV, OGG and MIDI files, any of
// which is stored under the format's ".mp3" name. Nothing when cancelled.
std::optional<std::filesystem::path> ChooseSoundFile(QWidget* parent);

}  // namespace editor
