/*
 * Centres a window on the primary screen's free area, ignoring any parent. Then it shows the
 * window in front and active.
 */
#include "window_helpers.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace editor {

void CentreOnDesktop(QWidget& window) {
  if (const QScreen* screen = QApplication::primaryScreen()) {
    window.move(screen->availableGeometry().center() - window.rect().center());
  }
}

void PresentCentred(QWidget& window) {
  CentreOnDesktop(window);
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace editor
