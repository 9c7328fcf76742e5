#pragma once

#include <QLabel>

namespace stage {

// A transparent label that reports the mouse entering and leaving it, a
// completed left click, and any button going down on it. The second press of
// a double click is reported as doubleClicked alone: neither it nor its
// release counts as another press or click.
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
  void doubleClicked(Qt::MouseButton button);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool ends_double_click_ = false;  // the next release ends a double click
};

}  // namespace stage
