#pragma once

#include <QLabel>

namespace stage {

// A transparent label that reports the mouse entering and leaving it, a
// completed left click, and any button going down on it.
class HoverLabel : public QLabel {
  Q_OBJECT

 public:
  explicit HoverLabel(QWidget* parent = nullptr);

  void SetTextColour(const QColor& colour);
  QColor text_colour() const;

 signals:
  void entered();
  void left();
  void clicked();
  void pressed(Qt::MouseButton button);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace stage
