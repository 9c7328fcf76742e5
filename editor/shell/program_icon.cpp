/*
 * Builds the program icon from pixmaps drawn in code at six sizes, from 16 to 128, so Qt can
 * choose the nearest one for each size it needs.
 */
#include "editor/shell/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace editor {

namespace {

QPixmap DrawIcon(int size) {
  QPixmap pixmap(size, size);
  // Transparent, so the corners outside the rounded square stay see-through.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // Everything below is drawn in 64-unit coordinates. At size 16 the scale is 0.25, so the 9-unit
  // road pen is 2.25 pixels wide.
  painter.scale(size / 64.0, size / 64.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(46, 110, 60));
  painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  QPainterPath road;
  road.moveTo(32, 58);
  road.lineTo(32, 36);
  road.lineTo(14, 10);
  road.moveTo(32, 36);
  road.lineTo(50, 10);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(238, 214, 160), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(road);
  // The same path again with a thin dashed pen, drawn over the wide one.
  painter.setPen(QPen(QColor(120, 80, 40), 2, Qt::DashLine, Qt::RoundCap));
  painter.drawPath(road);
  return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128}) {
    icon.addPixmap(DrawIcon(size));
  }
  return icon;
}

}  // namespace editor
