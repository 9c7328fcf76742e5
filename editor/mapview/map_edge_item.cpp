#include "editor/mapview/map_edge_item.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

#include "editor/mapview/map_card_item.h"

namespace editor {

namespace {

constexpr double kStubLength = 36;
constexpr double kHeadSize = 9;
// Labels are unreadable below this scale and only cost time.
constexpr double kLabelDetail = 0.45;

QColor KindColour(const StoryLink& link) {
  if (link.broken()) {
    return QColor(210, 30, 30);
  }
  switch (link.kind) {
    case LinkKind::kAnswer:
      return QColor(30, 70, 170);
    case LinkKind::kDialog:
      return QColor(20, 130, 60);
    case LinkKind::kNextLine:
      return QColor(130, 130, 130);
    case LinkKind::kObject:
      return QColor(140, 50, 160);
  }
  return Qt::black;
}

}  // namespace

MapEdgeItem::MapEdgeItem(StoryLink link, MapCardItem* from, MapCardItem* to)
    : link_(std::move(link)), from_(from), to_(to) {
  QPen pen(KindColour(link_), 1.4);
  if (link_.random) {
    pen.setStyle(Qt::DashLine);
  }
  setPen(pen);
  setZValue(0);
  setToolTip(Caption());
  Reroute();
}

QString MapEdgeItem::Caption() const {
  const QString label = QString::fromStdString(link_.label);
  QString kind;
  switch (link_.kind) {
    case LinkKind::kAnswer:
      kind = QStringLiteral("Ответ %1").arg(link_.slot + 1);
      break;
    case LinkKind::kDialog:
      kind = QStringLiteral("Диалог");
      break;
    case LinkKind::kNextLine:
      return QStringLiteral("Диалог → следующий кадр");
    case LinkKind::kObject:
      kind = QStringLiteral("Объект");
      break;
  }
  QString caption = kind + QStringLiteral(": ") + label;
  if (link_.random) {
    caption += QStringLiteral(" (рандом)");
  }
  if (link_.broken()) {
    caption += QStringLiteral(" — нет такого кадра");
  }
  return caption;
}

void MapEdgeItem::Reroute() {
  prepareGeometryChange();
  const QPointF start = from_->LinkStart(link_.kind, link_.slot);
  QPointF end;
  QPainterPath path(start);
  if (to_ == nullptr) {
    end = start + QPointF(kStubLength, 0);
    path.lineTo(end);
  } else {
    end = to_->LinkEnd();
    // Links curve out of the port and into the card's left side, also when
    // they lead backwards.
    const double pull = std::max(60.0, std::abs(end.x() - start.x()) / 2);
    path.cubicTo(start + QPointF(pull, 0), end - QPointF(pull, 0), end);
  }
  setPath(path);
  head_ = to_ == nullptr ? QPolygonF({end + QPointF(-5, -5), end + QPointF(5, 5), end,
                                      end + QPointF(-5, 5), end + QPointF(5, -5)})
                         : QPolygonF({end, end + QPointF(-kHeadSize, kHeadSize / 2),
                                      end + QPointF(-kHeadSize, -kHeadSize / 2)});
  label_at_ = path.pointAtPercent(0.5);
}

QRectF MapEdgeItem::boundingRect() const {
  return QGraphicsPathItem::boundingRect()
      .united(head_.boundingRect())
      .united(QRectF(label_at_ - QPointF(0, 12), QSizeF(160, 16)))
      .adjusted(-6, -6, 6, 6);
}

void MapEdgeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                        QWidget* /*widget*/) {
  painter->setPen(pen());
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(path());
  if (to_ == nullptr) {
    painter->setPen(QPen(pen().color(), 2.5));
    painter->drawPolyline(head_);
  } else {
    painter->setPen(Qt::NoPen);
    painter->setBrush(pen().color());
    painter->drawPolygon(head_);
  }
  if (option->levelOfDetailFromTransform(painter->worldTransform()) < kLabelDetail) {
    return;
  }
  QFont small = painter->font();
  small.setPointSizeF(7);
  painter->setFont(small);
  painter->setPen(pen().color());
  const QString caption = painter->fontMetrics().elidedText(Caption(), Qt::ElideRight, 160);
  painter->drawText(label_at_ + QPointF(4, -3), caption);
}

}  // namespace editor
