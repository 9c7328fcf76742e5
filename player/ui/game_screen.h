#pragma once

#include <QRect>
#include <Qt>

namespace player {

// Both game screens: borderless windows of 800 x 600 at the screen's corner,
// above other windows.
inline constexpr QRect kGameScreen(0, 0, 800, 600);
inline const Qt::WindowFlags kGameScreenFlags = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

}  // namespace player
