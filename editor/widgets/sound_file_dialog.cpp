/*
 * Shows a non-native open dialog filtered to sound files and turns the chosen name into a
 * filesystem path through stage::ToPath.
 */
#include "editor/widgets/sound_file_dialog.h"

#include <QFileDialog>

#include "stage/qt_support.h"

namespace editor {

std::optional<std::filesystem::path> ChooseSoundFile(QWidget* parent) {
  const QString file = QFileDialog::getOpenFileName(
      parent, QStringLiteral("Открыть"), QString(),
      QStringLiteral("Все поддерживаемые форматы (*.mp3;*.wav;*.ogg) (*.mp3 *.wav *.ogg *.mid);;"
                     "MP3 (*.mp3);;Wav (*.wav);;Ogg (*.ogg)"),
      nullptr, QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
  // Cancelling returns an empty name, reported as no file.
  if (file.isEmpty()) {
    return std::nullopt;
  }
  return stage::ToPath(file);
}

}  // namespace editor
