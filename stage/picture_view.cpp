#include "stage/picture_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <utility>

namespace stage {
namespace {

int Offset(int area, int picture) {
  return picture < area ? (area - picture) / 2 : 0;
}

}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::ArrowCursor);
}

void PictureView::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  update();
}

void PictureView::SetBackgroundColour(const QColor& colour) {
  background_ = colour;
  update();
}

void PictureView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect shown =
      picture_.isNull()
          ? QRect()
          : QRect(QPoint(Offset(width(), picture_.width()), Offset(height(), picture_.height())),
                  picture_.size());
  // Only what an opaque picture leaves free is filled: each frame is painted
  // once.
  const QRect covered = picture_.hasAlphaChannel() ? QRect() : shown;
  for (const QRect& free : QRegion(event->rect()).subtracted(covered)) {
    painter.fillRect(free, background_);
  }
  if (!picture_.isNull()) {
    painter.drawImage(shown.topLeft(), picture_);
  }
}

void PictureView::mousePressEvent(QMouseEvent* event) {
  // Taken, so that the release comes here too, also where the stage is shown
  // through a graphics view.
  if (event->button() == Qt::LeftButton) {
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
  const bool ends_double_click = std::exchange(ends_double_click_, false);
  if (!ends_double_click && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint())) {
    emit clicked();
  }
  QWidget::mouseReleaseEvent(event);
}

void PictureView::mouseDoubleClickEvent(QMouseEvent* event) {
  ends_double_click_ = true;
  event->accept();
}

}  // namespace stage
