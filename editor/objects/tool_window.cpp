/*
 * Placement helpers for tool windows. A window is centred over its parent's top-level frame, or
 * over its screen when it has no parent. It is then shown, raised and activated, and centring
 * happens only until the window has been moved.
 */
#include "tool_window.h"

#include <QScreen>
#include <QWidget>

namespace editor {

void CentreOverParent(QWidget& window) {
  const QWidget* parent = window.parentWidget();
  QRect area;
  if (parent != nullptr) {
    area = parent->window()->frameGeometry();
  } else if (const QScreen* screen = window.screen()) {
    area = screen->availableGeometry();
  }
  if (area.isValid()) {
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
  }
}

void BringToFront(QWidget& window) {
  if (!window.testAttribute(Qt::WA_Moved)) {
    CentreOverParent(window);
  }
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace editor
