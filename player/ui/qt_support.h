#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <string>

#include "gamedata/colour.h"

namespace player {

// Both game screens: borderless windows of 800 x 600 at the screen's corner,
// above other windows.
inline constexpr QRect kGameScreen(0, 0, 800, 600);
inline const Qt::WindowFlags kGameScreenFlags = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// Fills a window's background with `colour`.
void SetWindowColour(QWidget& window, const QColor& colour);

QColor ToQColor(std::int32_t value, const gamedata::ColourResolver& resolver);
QString ToQString(const std::string& utf8);
QString ToQString(const std::filesystem::path& path);

// "MS Sans Serif" at a pixel size; the face falls back to a close sans font
// with Cyrillic where the original is not installed.
QFont ClassicFont(int pixel_size, bool bold = false);
void InstallFontFallbacks();

// A picture file read by its content, whatever its name; a null image when
// the file is missing or no picture.
QImage LoadPicture(const std::filesystem::path& path);

// Rounds a half to the even neighbour, as the desktop's layout arithmetic does.
int RoundHalfEven(double value);

}  // namespace player
