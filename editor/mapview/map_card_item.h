#pragma once

#include <QGraphicsItem>
#include <QImage>

#include <functional>

#include <optional>
#include <vector>

#include "editor/map/story_graph.h"

namespace editor {

class MapEdgeItem;

// One frame on the story map: its name, the first words of its message, a
// small picture of its background and the ports of its four answers and its
// dialog, from which the author draws links. Greyed when nothing reaches it,
// marked when it is a dead end or lacks a picture.
class MapCardItem : public QGraphicsItem {
 public:
  static constexpr int kPortCount = 5;  // answers 1 to 4, then the dialog

  MapCardItem(int frame, QSizeF size);

  int frame() const { return frame_; }
  void SetCard(const StoryCard& card);
  void SetThumbnail(const QImage& thumbnail);
  void SetMatched(bool matched);
  bool matched() const { return matched_; }

  // The port under `scene_point`: 0 to 3 for the answers, 4 for the dialog.
  std::optional<int> PortAt(QPointF scene_point) const;
  // Where a link of `kind` and `slot` leaves the card, and where links enter.
  QPointF LinkStart(LinkKind kind, int slot) const;
  QPointF LinkEnd() const;

  // Edges that start or end here follow the card when it moves.
  void Attach(MapEdgeItem* edge) { edges_.push_back(edge); }
  void Detach(MapEdgeItem* edge);

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  // Told when the author has dragged the card to a new place.
  std::function<void(int frame, QPointF corner)> moved;
  std::function<void(int frame)> opened;

 protected:
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  QRectF PortRect(int port) const;
  void PaintPorts(QPainter* painter) const;
  void PaintMarks(QPainter* painter) const;

  int frame_;
  QSizeF size_;
  StoryCard card_;
  QImage thumbnail_;
  bool matched_ = false;
  QPointF pressed_at_;
  std::vector<MapEdgeItem*> edges_;
};

}  // namespace editor
