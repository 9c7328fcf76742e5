#pragma once

#include <QGraphicsView>

class QGraphicsProxyWidget;

namespace player {

// The 800 x 600 game screen shown as large as the view allows: proportions
// kept, centred on black, smoothly filtered, sharp on high-density screens.
// Presses, clicks, double clicks and hovers reach the game screen's widgets
// at their own 800 x 600 coordinates, whatever the scale. In a view of
// exactly 800 x 600 the game screen lies at 0,0 unscaled.
//
// Only a scaled game screen goes through the graphics scene. Unscaled (the
// window, or full screen on an 800 x 600 screen) it is a plain child of the
// viewport: a widget in a scene is a window of its own with a full-size
// backing store, painted beside the view's.
class FittedScreen : public QGraphicsView {
  Q_OBJECT

 public:
  explicit FittedScreen(QWidget* parent = nullptr);
  ~FittedScreen() override;

  // The widget whose children make up the game screen; 800 x 600. It is
  // shown already, so a child added to it must be shown explicitly.
  QWidget& content() const { return *content_; }
  double scale() const { return transform().m11(); }
  // Whether the game screen goes through the graphics scene (it is scaled).
  bool in_scene() const;
  // Where a point of the game screen shows in the view.
  QPoint MapFromGameScreen(const QPoint& point) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void drawBackground(QPainter* painter, const QRectF& rect) override;

 private:
  void Fit();
  void PutInScene(bool scaled);

  QWidget* content_ = nullptr;             // owned by the viewport or, in the scene, by the proxy
  QGraphicsProxyWidget* proxy_ = nullptr;  // owned by the scene
};

}  // namespace player
