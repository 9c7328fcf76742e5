/*
 * Turns mouse events into signals: enter and leave become entered and left, and every press is
 * reported with its button and then accepted. A release emits clicked only for the left button,
 * inside the label, and only when it does not end a double click. mouseDoubleClickEvent sets a
 * flag that the next release consumes.
 */
#include "stage/hover_label.h"

#include <QMouseEvent>

#include <utility>

namespace stage {

HoverLabel::HoverLabel(QWidget* parent) : QLabel(parent) {
  // Translucent with no auto-fill, so only the text is painted and the widgets beneath show
  // through.
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTextFormat(Qt::PlainText);
}

void HoverLabel::SetTextColour(const QColor& colour) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, colour);
  setPalette(palette);
}

QColor HoverLabel::text_colour() const {
  return palette().color(QPalette::WindowText);
}

void HoverLabel::enterEvent(QEnterEvent* event) {
  emit entered();
  QLabel::enterEvent(event);
}

void HoverLabel::leaveEvent(QEvent* event) {
  emit left();
  QLabel::leaveEvent(event);
}

void HoverLabel::mousePressEvent(QMouseEvent* event) {
  emit pressed(event->button());
  // Accepting keeps the press from propagating to the parent widget.
  event->accept();
}

void HoverLabel::mouseReleaseEvent(QMouseEvent* event) {
  // std::exchange reads and clears the flag in one step, so only the one release after a double
  // click is skipped.
  const bool ends_double_click = std::exchange(ends_double_click_, false);
  if (!ends_double_click && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint())) {
    emit clicked();
  }
  event->accept();
}

void HoverLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  // Not passed on as a press (QWidget's default), so that a double click on
  // an answer does not act twice.
  ends_double_click_ = true;
  emit doubleClicked(event->button());
  event->accept();
}

}  // namespace stage
