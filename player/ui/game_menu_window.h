#pragma once

#include <QWidget>

#include <array>

#include "gamedata/colour.h"
#include "gamedata/game_folder.h"
#include "gamedata/game_settings.h"

class QLabel;

namespace stage {
class HoverLabel;
class PictureView;
}  // namespace stage

namespace player {

// `GameMenuWindow`: the program's main window, a picture with five picture
// buttons (continue, new game, save, load, exit) and the points display.
class GameMenuWindow : public QWidget {
  Q_OBJECT

 public:
  enum Item { kContinue, kNewGame, kSave, kLoad, kExit, kItemCount };

  GameMenuWindow(const gamedata::GameFolder& folder, const gamedata::GameSettings& settings,
                 const gamedata::ColourResolver& colours, QWidget* parent = nullptr);

  void SetContinueVisible(bool visible);
  void SetPointsText(const QString& text);
  QLabel* picture(Item item) const { return pictures_[item]; }
  stage::HoverLabel* click_area(Item item) const { return click_areas_[item]; }

 signals:
  void itemClicked(int item);
  void hovered();
  void escapePressed();
  void activated();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  stage::PictureView* background_ = nullptr;  // Image1
  stage::HoverLabel* points_ = nullptr;       // Label5
  std::array<QLabel*, kItemCount> pictures_{};
  std::array<stage::HoverLabel*, kItemCount> click_areas_{};
};

}  // namespace player
