#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <string>

#include "gamedata/colour.h"
#include "gamedata/scene_objects.h"

namespace stage {

// The game screen's size, in both programs.
inline constexpr QSize kStageSize(800, 600);

// Fills a window's background with `colour`.
void SetWindowColour(QWidget& window, const QColor& colour);

QColor ToQColor(std::int32_t value, const gamedata::ColourResolver& resolver);
QString ToQString(const std::string& utf8);
QString ToQString(const std::filesystem::path& path);
std::string ToUtf8(const QString& text);
std::filesystem::path ToPath(const QString& text);

// "MS Sans Serif" at a pixel size; the face falls back to a close sans font
// with Cyrillic where the original is not installed.
QFont ClassicFont(int pixel_size, bool bold = false);
void InstallFontFallbacks();

// A text object's font as its keys describe it: a negative height is the
// character height in pixels, otherwise the size in points at its pixels per
// inch decides.
QFont ObjectQFont(const gamedata::ObjectFont& font);

// Rounds a half to the even neighbour, as the desktop's layout arithmetic does.
int RoundHalfEven(double value);

}  // namespace stage
