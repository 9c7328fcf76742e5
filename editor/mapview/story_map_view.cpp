/*
 * Turns wheel, keys and mouse on the story map into zoom, card walks and link drawing, reported
 * through openRequested and linkDrawn. Zoom is the transform's horizontal scale, and the wheel,
 * the keys and FitAll's cap change it through ZoomBy's clamp. A link drag lives in drawing_ from
 * press to release, carrying a dashed line that is deleted before the drop target is looked up.
 */
#include "editor/mapview/story_map_view.h"

#include <QGraphicsLineItem>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "editor/mapview/map_card_item.h"
#include "editor/mapview/story_map_scene.h"

namespace editor {

namespace {

// One wheel notch or key press scales by this; 1/1.2 undoes it.
constexpr double kZoomStep = 1.2;
constexpr double kMinZoom = 0.05;
constexpr double kMaxZoom = 4.0;

}  // namespace

StoryMapView::StoryMapView(StoryMapScene& scene, QWidget* parent)
    : QGraphicsView(&scene, parent), scene_(scene) {
  setAccessibleName(QStringLiteral("Карта сюжета"));
  setDragMode(ScrollHandDrag);
  setRenderHint(QPainter::Antialiasing);
  setTransformationAnchor(AnchorUnderMouse);
  // Only what scrolled into view is drawn again.
  setViewportUpdateMode(SmartViewportUpdate);
  setOptimizationFlags(DontSavePainterState);
  setFocusPolicy(Qt::StrongFocus);
}

void StoryMapView::ZoomBy(double factor) {
  // scale() multiplies, so it gets the ratio of the clamped target to the current zoom. Example:
  // at 3.8 a 1.2 step aims at 4.56, clamps to 4.0, and scales by 4.0/3.8.
  const double next = std::clamp(zoom() * factor, kMinZoom, kMaxZoom);
  scale(next / zoom(), next / zoom());
}

void StoryMapView::FitAll() {
  fitInView(scene_.sceneRect(), Qt::KeepAspectRatio);
  // A small map is fitted no larger than zoom 1.
  if (zoom() > 1) {
    ZoomBy(1 / zoom());
  }
}

void StoryMapView::wheelEvent(QWheelEvent* event) {
  // Only the sign of the vertical delta counts; a horizontal-only wheel scrolls as usual.
  const int steps = event->angleDelta().y();
  if (steps == 0) {
    QGraphicsView::wheelEvent(event);
    return;
  }
  ZoomBy(steps > 0 ? kZoomStep : 1 / kZoomStep);
  event->accept();
}

int StoryMapView::SelectedFrame() const {
  for (QGraphicsItem* item : scene_.selectedItems()) {
    if (const auto* card = dynamic_cast<MapCardItem*>(item)) {
      return card->frame();
    }
  }
  return -1;
}

void StoryMapView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      ZoomBy(kZoomStep);
      return;
    case Qt::Key_Minus:
      ZoomBy(1 / kZoomStep);
      return;
    case Qt::Key_0:
      FitAll();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (const int frame = SelectedFrame(); frame >= 0) {
        emit openRequested(frame);
      }
      return;
    default:
      QGraphicsView::keyPressEvent(event);
  }
}

bool StoryMapView::focusNextPrevChild(bool next) {
  const int count = scene_.card_count();
  if (count == 0) {
    return QGraphicsView::focusNextPrevChild(next);
  }
  const int selected = SelectedFrame();
  // Both directions wrap: with 5 cards and card 0 selected, Shift+Tab gives (0+4)%5 = 4; with none
  // selected, card 0.
  const int frame = selected < 0 ? 0 : (selected + (next ? 1 : count - 1)) % count;
  scene_.clearSelection();
  scene_.card(frame)->setSelected(true);
  centerOn(scene_.card(frame));
  return true;
}

void StoryMapView::mousePressEvent(QMouseEvent* event) {
  const QPointF at = mapToScene(event->position().toPoint());
  if (event->button() == Qt::LeftButton) {
    if (MapCardItem* card = scene_.CardAt(at)) {
      // Only a press on a port starts a link; other presses select or pan as usual.
      if (const auto port = card->PortAt(at)) {
        auto* line = scene_.addLine(QLineF(at, at), QPen(QColor(30, 100, 220), 2, Qt::DashLine));
        line->setZValue(3);
        drawing_ = Drawing{card->frame(), *port, line};
        event->accept();
        return;
      }
    }
  }
  QGraphicsView::mousePressEvent(event);
}

void StoryMapView::mouseMoveEvent(QMouseEvent* event) {
  if (drawing_) {
    const QLineF line = drawing_->line->line();
    drawing_->line->setLine(QLineF(line.p1(), mapToScene(event->position().toPoint())));
    event->accept();
    return;
  }
  QGraphicsView::mouseMoveEvent(event);
}

void StoryMapView::mouseReleaseEvent(QMouseEvent* event) {
  if (!drawing_) {
    QGraphicsView::mouseReleaseEvent(event);
    return;
  }
  // Copied first, since EndDrawing resets drawing_.
  const Drawing done = *drawing_;
  EndDrawing();
  // A drop on no card draws nothing.
  if (const MapCardItem* target = scene_.CardAt(mapToScene(event->position().toPoint()))) {
    emit linkDrawn(done.frame, done.port, target->frame());
  }
  event->accept();
}

void StoryMapView::EndDrawing() {
  delete drawing_->line;
  drawing_.reset();
}

}  // namespace editor
