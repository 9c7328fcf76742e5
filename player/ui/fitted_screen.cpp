#include "fitted_screen.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

#include <algorithm>

#include "game_screen.h"
#include "qt_support.h"

namespace player {

FittedScreen::FittedScreen(QWidget* parent) : QGraphicsView(parent) {
  setObjectName(QStringLiteral("FittedScreen"));
  auto* scene = new QGraphicsScene(QRectF(kGameScreen), this);
  setScene(scene);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAlignment(Qt::AlignCenter);
  setBackgroundBrush(Qt::black);
  setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
  setOptimizationFlags(QGraphicsView::DontSavePainterState);
  setMouseTracking(true);

  auto content = std::make_unique<QWidget>();
  content->setObjectName(QStringLiteral("GameScreen"));
  content->setFixedSize(kGameScreen.size());
  stage::SetWindowColour(*content, Qt::black);
  content_ = content.get();
  proxy_ = scene->addWidget(content.release());
  proxy_->setPos(0, 0);
  Fit();
}

FittedScreen::~FittedScreen() = default;

QPoint FittedScreen::MapFromGameScreen(const QPoint& point) const {
  return mapFromScene(QPointF(point));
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
