/*
 * Paints the menu's fallback button picture: a vertical gradient, a thin outline and the caption
 * centred in blue.
 */
#include "menu_button_pictures.h"

#include <QLinearGradient>
#include <QPainter>

#include "qt_support.h"

namespace player {

QImage BuiltInMenuButton(const QString& caption) {
  QImage image(177, 25, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 0, image.height());
  gradient.setColorAt(0.0, QColor(236, 241, 248));
  gradient.setColorAt(1.0, QColor(182, 198, 220));
  painter.fillRect(image.rect(), gradient);
  painter.setPen(QColor(128, 150, 182));
  // Shrunk by one pixel right and bottom so the outline stays inside the image.
  painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
  painter.setPen(QColor(16, 56, 168));
  painter.setFont(stage::ClassicFont(13, true));
  painter.drawText(image.rect(), Qt::AlignCenter, caption);
  return image;
}

}  // namespace player
