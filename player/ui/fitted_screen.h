#pragma once

#include <QGraphicsView>

class QGraphicsProxyWidget;

namespace player {

// The 800 x 600 game screen shown as large as the view allows: proportions
// kept, centred on black, smoothly filtered, sharp on high-density screens.
// Presses, clicks, double clicks and hovers reach the game screen's widgets
// at their own 800 x 600 coordinates, whatever the scale. In a view of
// exactly 800 x 600 the game screen lies at 0,0 unscaled.
class FittedScreen : public QGraphicsView {
  Q_OBJECT

 public:
  explicit FittedScreen(QWidget* parent = nullptr);
  ~FittedScreen() override;

  // The widget whose children make up the game screen; 800 x 600. It is
  // shown already, so a child added to it must be shown explicitly.
  QWidget& content() const { return *content_; }
  double scale() const { return transform().m11(); }
  // Where a point of the game screen shows in the view.
  QPoint MapFromGameScreen(const QPoint& point) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void drawBackground(QPainter* painter, const QRectF& rect) override;

 private:
  void Fit();

  QWidget* content_ = nullptr;  // owned by its proxy
  QGraphicsProxyWidget* proxy_ = nullptr;
};

}  // namespace player
