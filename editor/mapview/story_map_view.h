#pragma once

#include <QGraphicsView>

#include <optional>

class QGraphicsLineItem;

namespace editor {

class StoryMapScene;

// Looks at the story map: the wheel and the keys zoom, dragging the empty
// map pans it, and a drag from an answer's or the dialog's port onto a card
// draws a link. Tab and Shift+Tab walk from card to card, Enter opens one.
class StoryMapView : public QGraphicsView {
  Q_OBJECT

 public:
  explicit StoryMapView(StoryMapScene& scene, QWidget* parent = nullptr);

  void ZoomBy(double factor);
  void FitAll();
  double zoom() const { return transform().m11(); }

 signals:
  // The author drew a link from `port` of `frame` (0 to 3: answers, 4: the
  // dialog) onto the card of `target`.
  void linkDrawn(int frame, int port, int target);
  void openRequested(int frame);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  // The link being drawn: where it starts and the line that follows the mouse.
  struct Drawing {
    int frame = -1;
    int port = 0;
    QGraphicsLineItem* line = nullptr;
  };
  void EndDrawing();
  int SelectedFrame() const;

  StoryMapScene& scene_;
  std::optional<Drawing> drawing_;
};

}  // namespace editor
