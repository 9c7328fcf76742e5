/*
 * Places top-level windows on screen, shows them in front, and makes buttons at fixed geometry.
 */
#include "editor/widgets/window_helpers.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace editor {

void CentreOnDesktop(QWidget& window) {
  if (const QScreen* screen = QApplication::primaryScreen()) {
    // Subtracting the window's own centre puts its middle, not its corner, at the centre of the
    // free area.
    window.move(screen->availableGeometry().center() - window.rect().center());
  }
}

void PresentCentred(QWidget& window) {
  CentreOnDesktop(window);
  window.show();
  window.raise();
  window.activateWindow();
}

void CentreOverParent(QWidget& window) {
  const QWidget* parent = window.parentWidget();
  if (parent == nullptr) {
    CentreOnDesktop(window);
    return;
  }
  // The parent's top-level window is used, so a child-widget parent still centres over the whole
  // window frame.
  const QRect area = parent->window()->frameGeometry();
  window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
}

void BringToFront(QWidget& window) {
  // move() sets WA_Moved, so only the first call centres and later calls keep the place the user
  // chose.
  if (!window.testAttribute(Qt::WA_Moved)) {
    CentreOverParent(window);
  }
  window.show();
  window.raise();
  window.activateWindow();
}

QPushButton* PlaceButton(QWidget* parent, const QString& caption, const QString& object_name,
                         const QRect& geometry) {
  // The parent owns the button through Qt's parent-child deletion.
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(object_name);
  button->setGeometry(geometry);
  return button;
}

}  // namespace editor
