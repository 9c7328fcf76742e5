#include "editor/mapview/map_edge_item.h"

#include <QFontMetrics>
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

QFont LabelFont() {
  QFont font;
  font.setPointSizeF(7);
  return font;
}

}  // namespace

MapEdgeItem::MapEdgeItem(StoryLink link, MapCardItem* from, MapCardItem* to)
    : link_(std::move(link)), from_(from), to_(to) {
  // A one-pixel cosmetic pen is clipped to what is visible as it is drawn;
  // any wider one is stroked and filled whole first, antialiased, which
  // costs seconds on a large map where arrows span thousands of pixels.
  QPen pen(KindColour(link_), 1);
  pen.setCosmetic(true);
  if (link_.random) {
    pen.setStyle(Qt::DashLine);
  }
  setPen(pen);
  setZValue(0);
  // The exposed part is needed to dash only what is seen.
  setFlag(ItemUsesExtendedStyleOption, link_.random);
  setToolTip(Caption());
  // Shaped once: drawing the same text again on every scroll step is slow.
  label_.setText(QFontMetrics(LabelFont()).elidedText(Caption(), Qt::ElideRight, 160));
  label_.setTextFormat(Qt::PlainText);
  label_.prepare(QTransform(), LabelFont());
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
  if (link_.random) {
    flattened_ = path.toSubpathPolygons().value(0);
    lengths_.assign(1, 0.0);
    for (int point = 1; point < flattened_.size(); ++point) {
      lengths_.push_back(lengths_.back() +
                         QLineF(flattened_[point - 1], flattened_[point]).length());
    }
  }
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
  const double scale = option->levelOfDetailFromTransform(painter->worldTransform());
  painter->setBrush(Qt::NoBrush);
  if (link_.random) {
    PaintDashed(painter, option->exposedRect, scale);
  } else {
    painter->setPen(pen());
    painter->drawPath(path());
  }
  if (to_ == nullptr) {
    QPen cross(pen().color(), 2.5);
    cross.setCosmetic(true);
    painter->setPen(cross);
    painter->drawPolyline(head_);
  } else {
    painter->setPen(Qt::NoPen);
    painter->setBrush(pen().color());
    painter->drawPolygon(head_);
  }
  if (scale < kLabelDetail) {
    return;
  }
  painter->setFont(LabelFont());
  painter->setPen(pen().color());
  painter->drawStaticText(label_at_ + QPointF(4, -14), label_);
}

// Dashing walks the whole length of an arrow, thousands of pixels on a large
// map; here only the pieces in view are drawn, each dashed from where it lies
// along the arrow so that the dashes run on unbroken.
void MapEdgeItem::PaintDashed(QPainter* painter, const QRectF& visible, double scale) const {
  const QRectF area = visible.adjusted(-4, -4, 4, 4);
  QPen dashed = pen();
  for (int point = 1; point < flattened_.size(); ++point) {
    const QLineF piece(flattened_[point - 1], flattened_[point]);
    if (!QRectF(piece.p1(), piece.p2()).normalized().adjusted(-1, -1, 1, 1).intersects(area)) {
      continue;
    }
    dashed.setDashOffset(lengths_[static_cast<std::size_t>(point - 1)] * scale);
    painter->setPen(dashed);
    painter->drawLine(piece);
  }
}

}  // namespace editor
