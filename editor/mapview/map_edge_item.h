#pragma once

#include <QGraphicsPathItem>
#include <QStaticText>

#include <vector>

#include "editor/map/story_graph.h"

namespace editor {

class MapCardItem;

// One link of the story map: an arrow from the port it leaves by to the card
// it leads to, coloured by its kind and carrying its label. Random links are
// dashed; a link that names no frame ends in a red stub.
class MapEdgeItem : public QGraphicsPathItem {
 public:
  // `to` is null for a broken link.
  MapEdgeItem(StoryLink link, MapCardItem* from, MapCardItem* to);

  const StoryLink& link() const { return link_; }
  // Follows the cards after one of them moved.
  void Reroute();

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  QString Caption() const;
  void PaintDashed(QPainter* painter, const QRectF& visible, double scale) const;

  StoryLink link_;
  MapCardItem* from_;
  MapCardItem* to_;
  QPolygonF head_;
  // Random links: the flattened arrow and the length along it at each
  // point, so that only its visible part is dashed.
  QPolygonF flattened_;
  std::vector<double> lengths_;
  QPointF label_at_;
  QStaticText label_;
};

}  // namespace editor
