#include "player/ui/game_screen.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

namespace player {

void PlaceGameWindow(QWidget& window, bool full_screen) {
  const QScreen* screen =
      window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  QRect windowed(QPoint(0, 0), kGameScreen.size());
  windowed.moveCenter(screen != nullptr ? screen->geometry().center() : kGameScreen.center());
  if (full_screen) {
    // Qt ends the full-screen state when a full-screen window's geometry is
    // set, so the geometry is set only before. It already covers the screen:
    // where no window manager takes the full-screen request (a kiosk, a bare
    // X session) the borderless window covers it all the same.
    if ((window.windowState() & Qt::WindowFullScreen) == 0) {
      window.setGeometry(screen != nullptr ? screen->geometry() : windowed);
    }
    window.setWindowState(window.windowState() | Qt::WindowFullScreen);
    return;
  }
  window.setWindowState(window.windowState() & ~Qt::WindowFullScreen);
  window.setGeometry(windowed);
}

bool IsFullScreenToggle(const QKeyEvent& event) {
  return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
         (event.modifiers() & Qt::AltModifier) != 0;
}

}  // namespace player
