/*
 * Draws one story card as a scene item and turns the author's mouse actions on it into the `moved`
 * and `opened` callbacks. SetCard, SetThumbnail and SetMatched store what paint draws later and
 * ask for a repaint. PortRect places the five ports down the right edge, and PortAt, LinkStart and
 * paint all measure from it, so a port is hit, drawn and linked from the same spot. Edges
 * registered by Attach are rerouted from itemChange each time the card's position has changed.
 */
#include "editor/mapview/map_card_item.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

#include "editor/mapview/map_edge_item.h"

namespace editor {

namespace {

constexpr double kPortSize = 16;
constexpr double kPadding = 6;
const QSizeF kThumbnail(64, 48);
// Indexed by port and sized by kPortCount: indices 0 to 3 are the answers, index 4 the dialog.
const char* const kPortCaptions[MapCardItem::kPortCount] = {"1", "2", "3", "4", "Д"};

// The tooltip is the card's name, then one bulleted line per finding text in the findings' order;
// with no findings it is just the name.
QString Tooltip(const StoryCard& card) {
  QString tip = QString::fromStdString(card.name);
  for (const std::string& text : card.findings.texts) {
    tip += QStringLiteral("\n• ") + QString::fromStdString(text);
  }
  return tip;
}

}  // namespace

MapCardItem::MapCardItem(int frame, QSizeF size) : frame_(frame), size_(size) {
  // ItemSendsGeometryChanges is what makes itemChange receive ItemPositionHasChanged, which keeps
  // attached arrows following a dragged card.
  setFlags(ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges);
  // Scrolling then copies the card instead of drawing its text again.
  setCacheMode(DeviceCoordinateCache);
  // Cards sit at z 1, above the arrows that MapEdgeItem puts at 0, so arrows pass under cards.
  setZValue(1);
}

void MapCardItem::SetCard(const StoryCard& card) {
  card_ = card;
  setToolTip(Tooltip(card_));
  update();
}

void MapCardItem::SetThumbnail(const QImage& thumbnail) {
  thumbnail_ = thumbnail;
  update();
}

void MapCardItem::SetMatched(bool matched) {
  // A repaint is asked for only when the state flips, so setting the same value on many cards
  // redraws none of them.
  if (matched != matched_) {
    matched_ = matched;
    update();
  }
}

void MapCardItem::Detach(MapEdgeItem* edge) {
  // Erase-remove drops every occurrence of the edge; an edge that was never attached leaves the
  // list as it was.
  edges_.erase(std::remove(edges_.begin(), edges_.end(), edge), edges_.end());
}

QRectF MapCardItem::boundingRect() const {
  // The box reaches half a port past the right edge, because the ports straddle it, plus 2 on each
  // side for the 3-wide selection pen.
  return QRectF(QPointF(0, 0), size_).adjusted(-2, -2, kPortSize / 2 + 2, 2);
}

QRectF MapCardItem::PortRect(int port) const {
  // The height inside the padding is split into five equal shares, with each port centred in its
  // share; for a 128-high card, step is (128 - 12) / 5 = 23.2, so port 0 starts at y = 6 + 3.6 =
  // 9.6 and port 4 at 6 + 92.8 + 3.6 = 102.4.
  const double step = (size_.height() - 2 * kPadding) / kPortCount;
  return QRectF(size_.width() - kPortSize / 2, kPadding + step * port + (step - kPortSize) / 2,
                kPortSize, kPortSize);
}

std::optional<int> MapCardItem::PortAt(QPointF scene_point) const {
  const QPointF local = mapFromScene(scene_point);
  for (int port = 0; port < kPortCount; ++port) {
    // Each port is grown by 2 on every side so that a press near its rim still counts; the first
    // port that matches wins.
    if (PortRect(port).adjusted(-2, -2, 2, 2).contains(local)) {
      return port;
    }
  }
  return std::nullopt;
}

QPointF MapCardItem::LinkStart(LinkKind kind, int slot) const {
  if (kind == LinkKind::kObject) {
    // Scene objects leave by the bottom edge, spread by their number.
    const double x = size_.width() * (0.2 + 0.12 * static_cast<double>(slot % 6));
    return mapToScene(QPointF(x, size_.height()));
  }
  // Answer slots outside 0 to 3 are clamped to the nearest answer port, and every kind other than
  // object and answer leaves by port 4; the added half port puts the start on the port's right
  // rim.
  const int port = kind == LinkKind::kAnswer ? std::clamp(slot, 0, 3) : 4;
  return mapToScene(PortRect(port).center() + QPointF(kPortSize / 2, 0));
}

QPointF MapCardItem::LinkEnd() const {
  // Links enter at the middle of the left edge, where MapEdgeItem's curve arrives heading right.
  return mapToScene(QPointF(0, size_.height() / 2));
}

void MapCardItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                        QWidget* /*widget*/) {
  const QRectF frame_rect(QPointF(0, 0), size_);
  const bool greyed = card_.findings.unreachable;
  // The matched fill takes precedence over greying, so an unreachable card that is matched is
  // yellow but keeps its grey text.
  const QColor fill = matched_ ? QColor(255, 244, 160) : greyed ? QColor(222, 222, 222) : Qt::white;
  const bool selected = (option->state & QStyle::State_Selected) != 0;
  // For the outline, selection comes first (blue, 3 wide), then a broken finding (red), then plain
  // grey.
  painter->setPen(QPen(selected                ? QColor(30, 100, 220)
                       : card_.findings.broken ? QColor(200, 40, 40)
                                               : QColor(90, 90, 90),
                       selected ? 3 : 1.2));
  painter->setBrush(fill);
  painter->drawRoundedRect(frame_rect, 6, 6);

  const QRectF picture(kPadding, kPadding, kThumbnail.width(), kThumbnail.height());
  // A null thumbnail, one not yet set, leaves a grey box of the same size.
  if (!thumbnail_.isNull()) {
    painter->drawImage(picture, thumbnail_);
  } else {
    painter->fillRect(picture, QColor(200, 200, 200));
  }
  const double text_left = picture.right() + kPadding;
  // The name starts right of the picture and stops a port width short of the edge, so it stays
  // clear of the ports; on a card 220 wide that is x = 76, 128 wide.
  const double text_width = size_.width() - text_left - kPortSize;
  painter->setPen(greyed ? QColor(120, 120, 120) : Qt::black);
  QFont bold = painter->font();
  bold.setBold(true);
  painter->setFont(bold);
  painter->drawText(QRectF(text_left, kPadding, text_width, 34),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    QString::fromStdString(card_.name));
  QFont plain = bold;
  plain.setBold(false);
  painter->setFont(plain);
  // The excerpt starts 4 below the picture (y = 58) and fills the card's width minus the port
  // column.
  painter->drawText(QRectF(kPadding, picture.bottom() + 4, size_.width() - kPortSize - kPadding,
                           size_.height() - picture.bottom() - 8),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    QString::fromStdString(card_.excerpt));
  // Marks and ports are drawn last, so they lie on top of the text.
  PaintMarks(painter);
  PaintPorts(painter);
}

void MapCardItem::PaintPorts(QPainter* painter) const {
  QFont small = painter->font();
  small.setPointSizeF(7);
  painter->setFont(small);
  for (int port = 0; port < kPortCount; ++port) {
    const auto answer = static_cast<std::size_t>(port);
    // The dialog port is always filled, and an answer port is filled when the answers list has a
    // non-empty entry at its index; a shorter list leaves the remaining ports pale.
    const bool used =
        port == 4 || (answer < card_.answers.size() && !card_.answers[answer].empty());
    painter->setPen(QColor(60, 60, 60));
    painter->setBrush(used ? QColor(120, 170, 240) : QColor(235, 235, 235));
    painter->drawEllipse(PortRect(port));
    painter->drawText(PortRect(port), Qt::AlignCenter, QString::fromUtf8(kPortCaptions[port]));
  }
}

void MapCardItem::PaintMarks(QPainter* painter) const {
  QStringList marks;
  if (card_.findings.no_way_on) {
    marks << QStringLiteral("тупик");
  }
  if (card_.findings.missing_media) {
    marks << QStringLiteral("нет картинки");
  }
  if (card_.findings.unreachable) {
    marks << QStringLiteral("недостижим");
  }
  // With no marks, nothing is drawn and the painter keeps the font that paint left it.
  if (marks.isEmpty()) {
    return;
  }
  QFont small = painter->font();
  small.setPointSizeF(7);
  small.setBold(true);
  painter->setFont(small);
  painter->setPen(QColor(190, 30, 30));
  painter->drawText(QRectF(kPadding, size_.height() - 16, size_.width() - 2 * kPortSize, 14),
                    Qt::AlignLeft | Qt::AlignVCenter, marks.join(QStringLiteral(" · ")));
}

QVariant MapCardItem::itemChange(GraphicsItemChange change, const QVariant& value) {
  // The change is acted on only after the move has happened, so Reroute reads the new position
  // through LinkStart and LinkEnd; the change is still passed on to the base class.
  if (change == ItemPositionHasChanged) {
    for (MapEdgeItem* edge : edges_) {
      edge->Reroute();
    }
  }
  return QGraphicsItem::itemChange(change, value);
}

void MapCardItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  // The base class carries out the drag (ItemIsMovable); this remembers where it began.
  pressed_at_ = pos();
  QGraphicsItem::mousePressEvent(event);
}

void MapCardItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  // The base release comes first, so the drag has ended; a plain click leaves the position
  // unchanged and reports nothing, and so does a card with no `moved` callback.
  QGraphicsItem::mouseReleaseEvent(event);
  if (pos() != pressed_at_ && moved) {
    moved(frame_, pos());
  }
}

void MapCardItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  // Opening is reported only when a callback is set.
  QGraphicsItem::mouseDoubleClickEvent(event);
  if (opened) {
    opened(frame_);
  }
}

}  // namespace editor
