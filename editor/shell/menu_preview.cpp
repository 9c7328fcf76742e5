/*
 * Shows the game menu scaled by kScale. A hidden GameMenuStage child is rendered at full stage
 * size into drawn_ after each change, and paintEvent stretches that image over the widget. Mouse
 * hits are tested against each visible item's stage geometry multiplied by kScale, so the cursor
 * and pictureClicked match what is drawn. ShowMenu and SetPoints pass their values to the stage
 * and then call Changed; a stage change made any other way shows only after the next Changed.
 */
#include "editor/shell/menu_preview.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "stage/hover_label.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

// Rounds to the nearest pixel: a 640 by 480 stage gives 512 by 384.
int Scaled(int value) {
  return static_cast<int>(std::lround(value * MenuPreview::kScale));
}

}  // namespace

MenuPreview::MenuPreview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MenuPreview"));
  // With the size fixed at the scaled stage size, stretching drawn_ over rect() in paintEvent
  // scales it by exactly kScale both ways.
  setFixedSize(Scaled(stage::kStageSize.width()), Scaled(stage::kStageSize.height()));
  // Without tracking, mouseMoveEvent would arrive only while a button is held, and the cursor
  // would not change on hover.
  setMouseTracking(true);
  stage_ = new stage::GameMenuStage(this);
  stage_->hide();
  stage_->points()->setObjectName(QStringLiteral("Label1"));
  stage_->SetPoints(QStringLiteral("Очки: 0"), Qt::black, true);
  // Draws the stage once here, so paintEvent has an image before the first ShowMenu.
  Changed();
}

void MenuPreview::ShowMenu(const MenuPictures& pictures, const QColor& background) {
  stage_->SetBackground(pictures.background, background);
  for (int i = 0; i < stage::kMenuItemCount; ++i) {
    stage_->SetItemPicture(static_cast<stage::MenuItem>(i),
                           pictures.items[static_cast<std::size_t>(i)]);
  }
  Changed();
}

void MenuPreview::SetPoints(const QString& text, const QColor& colour, bool visible) {
  stage_->SetPoints(text, colour, visible);
  Changed();
}

void MenuPreview::Changed() {
  // A new full-size image each time, which render then paints the whole stage into.
  drawn_ = QImage(stage::kStageSize, QImage::Format_RGB32);
  stage_->render(&drawn_);
  update();
}

QRect MenuPreview::ShownBounds(stage::MenuItem item) const {
  // Every pixel the scaled picture touches.
  const QRectF bounds(stage_->picture(item)->geometry());
  // toAlignedRect rounds outward. A picture at (10, 10) of 101 by 51 scales to (8, 8) with size
  // 80.8 by 40.8, so the result is x 8 to 89, 81 wide.
  return QRectF(bounds.topLeft() * kScale, bounds.size() * kScale).toAlignedRect();
}

int MenuPreview::PictureAt(const QPoint& point) const {
  for (int i = 0; i < stage::kMenuItemCount; ++i) {
    const auto item = static_cast<stage::MenuItem>(i);
    // Items are tried in index order and the first hit wins where they overlap; a hidden item
    // never matches.
    if (!stage_->picture(item)->isHidden() && ShownBounds(item).contains(point)) {
      return i;
    }
  }
  return kBackground;
}

void MenuPreview::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // The image is drawn smaller than it is, so smooth filtering keeps thin lines from breaking up.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect(), drawn_);
}

void MenuPreview::mouseMoveEvent(QMouseEvent* event) {
  setCursor(PictureAt(event->position().toPoint()) == kBackground ? Qt::ArrowCursor
                                                                  : Qt::PointingHandCursor);
  QWidget::mouseMoveEvent(event);
}

void MenuPreview::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the widget is ignored, so dragging off the preview cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit pictureClicked(PictureAt(event->position().toPoint()));
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace editor
