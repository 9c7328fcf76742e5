#include "player/ui/fitted_screen.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

#include <algorithm>

#include <QPainter>
#include "player/ui/game_screen.h"

namespace player {

FittedScreen::FittedScreen(QWidget* parent) : QGraphicsView(parent) {
  setObjectName(QStringLiteral("FittedScreen"));
  auto* scene = new QGraphicsScene(QRectF(kGameScreen), this);
  setScene(scene);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAlignment(Qt::AlignCenter);
  // The game screen is opaque: only the bands beside it are painted black,
  // and nothing is filled under it.
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
  setOptimizationFlags(QGraphicsView::DontSavePainterState);
  setMouseTracking(true);

  auto content = std::make_unique<QWidget>();
  content->setObjectName(QStringLiteral("GameScreen"));
  content->setFixedSize(kGameScreen.size());
  content->setAutoFillBackground(false);  // its children cover it whole
  content_ = content.get();
  proxy_ = scene->addWidget(content.release());
  proxy_->setPos(0, 0);
  Fit();
}

FittedScreen::~FittedScreen() = default;

QPoint FittedScreen::MapFromGameScreen(const QPoint& point) const {
  return mapFromScene(QPointF(point));
}

void FittedScreen::drawBackground(QPainter* painter, const QRectF& rect) {
  const QRegion bands = QRegion(rect.toAlignedRect()).subtracted(QRect(kGameScreen));
  for (const QRect& band : bands) {
    painter->fillRect(band, Qt::black);
  }
}

void FittedScreen::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  Fit();
}

void FittedScreen::Fit() {
  const QSize view = viewport()->size();
  const double scale = std::min(view.width() / double(kGameScreen.width()),
                                view.height() / double(kGameScreen.height()));
  setTransform(QTransform::fromScale(scale > 0 ? scale : 1.0, scale > 0 ? scale : 1.0));
  centerOn(QRectF(kGameScreen).center());
}

}  // namespace player
