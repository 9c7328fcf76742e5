/*
 * Thin bridges between the game data and Qt: colour values resolved to QColor, UTF-8 strings and
 * paths to QString, the classic face with its substitutes, picture files read by content, and
 * rounding of halves to even.
 */
#include "qt_support.h"

#include <QImageReader>

#include <cmath>

namespace player {

QColor ToQColor(std::int32_t value, const gamedata::ColourResolver& resolver) {
  const gamedata::Rgb rgb = resolver.Resolve(value);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

void SetWindowColour(QWidget& window, const QColor& colour) {
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, colour);
  window.setPalette(palette);
  // Without auto-fill a child widget paints no background, so the palette colour would not show.
  window.setAutoFillBackground(true);
}

QString ToQString(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

QString ToQString(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

void InstallFontFallbacks() {
  QFont::insertSubstitutions(
      QStringLiteral("MS Sans Serif"),
      {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
}

QFont ClassicFont(int pixel_size, bool bold) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QImage LoadPicture(const std::filesystem::path& path) {
  QImageReader reader(ToQString(path));
  // The format comes from the file's bytes, not its suffix; on any failure read() gives a null
  // QImage.
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

// Under the default rounding mode nearbyint sends 2.5 to 2 and 3.5 to 4.
int RoundHalfEven(double value) {
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace player
