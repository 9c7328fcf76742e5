#pragma once

#include <QRect>
#include <Qt>

class QKeyEvent;
class QWidget;

namespace player {

// The game screen of both windows: 800 x 600, in borderless windows above
// other windows.
inline constexpr QRect kGameScreen(0, 0, 800, 600);
inline const Qt::WindowFlags kGameScreenFlags = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// Places a game window over its whole screen, or as an 800 x 600 window
// centred on it. The display mode itself is never changed.
void PlaceGameWindow(QWidget& window, bool full_screen);

// Alt+Enter: between full screen and the window, in both game windows.
bool IsFullScreenToggle(const QKeyEvent& event);

}  // namespace player
