/*
 * Asks for a save path for the story map, giving nothing when the author cancels. The suggested
 * name and filter follow the format, with anything but "svg" treated as PNG. The ending is added
 * unless the name already has it in some letter case.
 */
#include "editor/mapview/story_map_export_dialog.h"

#include <QFileDialog>

namespace editor {

std::optional<std::filesystem::path> AskStoryMapExportFile(QWidget& parent, const QString& format) {
  const QString ending = QStringLiteral(".") + format;
  const QString filter = format == QStringLiteral("svg") ? QStringLiteral("Рисунок SVG (*.svg)")
                                                         : QStringLiteral("Картинка PNG (*.png)");
  QString name = QFileDialog::getSaveFileName(&parent, QStringLiteral("Сохранить карту сюжета"),
                                              QStringLiteral("Карта сюжета") + ending, filter);
  if (name.isEmpty()) {
    return std::nullopt;
  }
  if (!name.endsWith(ending, Qt::CaseInsensitive)) {
    name += ending;
  }
  return std::filesystem::path(name.toStdString());
}

}  // namespace editor
