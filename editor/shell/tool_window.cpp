/*
 * Hides, recentres over another widget's frame, then shows, raises and activates a tool window.
 */
#include "editor/shell/tool_window.h"

#include <QWidget>

namespace editor {

void ShowAgainOver(QWidget& window, const QWidget& over) {
  window.hide();
  window.move(over.frameGeometry().center() - window.rect().center());
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace editor
