/*
 * Conversion helpers between game data values and Qt types: colours through a ColourResolver,
 * UTF-8 strings and paths to and from QString, and the fonts of the menu and of text objects.
 * ObjectQFont turns a stored height or point size into a Qt pixel size. RoundHalfEven is the
 * rounding used both by ObjectQFont and by the menu layout.
 */
#include "stage/qt_support.h"

#include <algorithm>
#include <cmath>

namespace stage {

QColor ToQColor(std::int32_t value, const gamedata::ColourResolver& resolver) {
  const gamedata::Rgb rgb = resolver.Resolve(value);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

void SetWindowColour(QWidget& window, const QColor& colour) {
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, colour);
  window.setPalette(palette);
  // A child widget does not paint its Window colour unless auto-fill is on.
  window.setAutoFillBackground(true);
}

QString ToQString(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

QString ToQString(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

std::string ToUtf8(const QString& text) {
  return text.toStdString();
}

std::filesystem::path ToPath(const QString& text) {
  return std::filesystem::path(text.toStdString());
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

QFont ObjectQFont(const gamedata::ObjectFont& font) {
  QFont qfont(QString::fromStdString(font.name));
  qfont.setStyleHint(QFont::SansSerif);
  if (font.height < 0) {
    // The height is taken as is: -16 gives 16 pixels.
    qfont.setPixelSize(-font.height);
  } else if (font.height > 0) {
    // A positive height is the cell height, internal leading included.
    qfont.setPixelSize(std::max(1, font.height * 4 / 5));
  } else {
    // A zero height falls back to points, with 96 used when no positive pixels per inch is stored.
    // For example, 9 pt at 96 ppi is 12 pixels, and 10 pt is 13.33, which rounds to 13.
    const int ppi = font.pixels_per_inch > 0 ? font.pixels_per_inch : 96;
    qfont.setPixelSize(std::max(1, RoundHalfEven(font.size * ppi / 72.0)));
  }
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  qfont.setUnderline(font.underline);
  qfont.setStrikeOut(font.strike_out);
  // Only a pitch of 2 sets fixed pitch; any other value leaves Qt's default.
  if (font.pitch == 2) {
    qfont.setFixedPitch(true);
  }
  return qfont;
}

int RoundHalfEven(double value) {
  // nearbyint follows the current rounding mode, which by default rounds to nearest with ties to
  // even: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace stage
