#pragma once

#include <QImage>
#include <QWidget>

#include "editor/commands/game_settings_edits.h"
#include "stage/game_menu_stage.h"

namespace editor {

// The game menu at 640 x 480: the player's own menu, the same pictures at
// the same places, drawn at four fifths of its size. A click names the
// picture under the mouse: an item (0: continue ... 4: exit) or, anywhere
// else, the background (-1).
class MenuPreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kScale = 0.8;
  static constexpr int kBackground = -1;

  explicit MenuPreview(QWidget* parent = nullptr);

  // The menu's pictures, null ones shown as the player shows them: the
  // background colour alone, or an item's built-in button.
  void ShowMenu(const MenuPictures& pictures, const QColor& background);
  void SetPoints(const QString& text, const QColor& colour, bool visible);

  const stage::GameMenuStage& stage() const { return *stage_; }
  // Where an item shows on the preview.
  QRect ShownBounds(stage::MenuItem item) const;
  // The picture at a point of the preview.
  int PictureAt(const QPoint& point) const;

 signals:
  void pictureClicked(int picture);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Changed();

  // Never on screen itself: it is drawn scaled.
  stage::GameMenuStage* stage_ = nullptr;
  QImage drawn_;  // the stage at full size, drawn again after a change
};

}  // namespace editor
