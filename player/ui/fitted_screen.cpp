#include "player/ui/fitted_screen.h"

#include <QApplication>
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

  content_ = new QWidget(viewport());
  content_->setObjectName(QStringLiteral("GameScreen"));
  content_->setFixedSize(kGameScreen.size());
  content_->setAutoFillBackground(false);  // its children cover it whole
  proxy_ = scene->addWidget(nullptr);
  proxy_->setPos(0, 0);
  Fit();
}

FittedScreen::~FittedScreen() = default;

bool FittedScreen::in_scene() const {
  return proxy_->widget() != nullptr;
}

QPoint FittedScreen::MapFromGameScreen(const QPoint& point) const {
  return in_scene() ? mapFromScene(QPointF(point)) : content_->mapTo(viewport(), point);
}

void FittedScreen::drawBackground(QPainter* painter, const QRectF& rect) {
  const QRegion bands = QRegion(rect.toAlignedRect()).subtracted(QRect(kGameScreen));
  for (const QRect& band : bands) {
    painter->fillRect(band, Qt::black);
  }
}

void FittedScreen::showEvent(QShowEvent* event) {
  QGraphicsView::showEvent(event);
  Fit();
}

void FittedScreen::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  Fit();
}

void FittedScreen::Fit() {
  const QSize view = viewport()->size();
  const double fitting = std::min(view.width() / double(kGameScreen.width()),
                                  view.height() / double(kGameScreen.height()));
  const double scale = fitting > 0 ? fitting : 1.0;
  PutInScene(scale != 1.0);
  setTransform(QTransform::fromScale(scale, scale));
  centerOn(QRectF(kGameScreen).center());
  if (!in_scene()) {
    content_->move((view.width() - kGameScreen.width()) / 2,
                   (view.height() - kGameScreen.height()) / 2);
  }
}

void FittedScreen::PutInScene(bool scaled) {
  // A hidden view has no size of its own yet: it decides when it shows
  // (its resize events come before it counts as visible).
  if (scaled == in_scene() || !isVisible()) {
    return;
  }
  const bool had_focus = content_->isAncestorOf(QApplication::focusWidget());
  if (scaled) {
    content_->setParent(nullptr);  // a widget enters a scene as a window
    content_->move(0, 0);          // the proxy takes the widget's place
    proxy_->setWidget(content_);
    content_->show();  // a change of parent hid it
  } else {
    proxy_->setWidget(nullptr);  // hands the widget back without deleting it
    content_->setAttribute(Qt::WA_DontShowOnScreen, false);
    content_->setParent(viewport());
    content_->show();
  }
  if (had_focus) {
    setFocus();
  }
}

}  // namespace player
