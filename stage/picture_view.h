#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace stage {

// A picture area: its background colour, and a picture drawn at its own size,
// centred where it is smaller than the area, its top-left part where larger.
// A completed left click is reported once; a double click's second click is
// not reported again.
class PictureView : public QWidget {
  Q_OBJECT

 public:
  explicit PictureView(QWidget* parent = nullptr);

  void SetPicture(QImage picture);
  void SetBackgroundColour(const QColor& colour);
  const QImage& picture() const { return picture_; }
  QColor background_colour() const { return background_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool ends_double_click_ = false;  // the next release ends a double click
  QImage picture_;
  QColor background_ = Qt::black;
};

}  // namespace stage
