#pragma once

#include <QWidget>

#include <array>

#include "gamedata/colour.h"
#include "gamedata/game_settings.h"
#include "menu_pictures.h"

class QLabel;

namespace stage {
class HoverLabel;
class PictureView;
}  // namespace stage

namespace player {

class FittedScreen;

// `GameMenuWindow`: the program's main window, a picture with five picture
// buttons (continue, new game, save, load, exit) and the points display, over
// the whole screen or as an 800 x 600 window, the game screen scaled to fit.
class GameMenuWindow : public QWidget {
  Q_OBJECT

 public:
  enum Item { kContinue, kNewGame, kSave, kLoad, kExit, kItemCount };

  GameMenuWindow(const MenuPictures& files, const gamedata::GameSettings& settings,
                 const gamedata::ColourResolver& colours, QWidget* parent = nullptr);

  void SetContinueVisible(bool visible);
  void SetPointsText(const QString& text);
  void SetFullScreen(bool full_screen);
  void PlaceOnScreen();
  // The 800 x 600 game screen, whatever the window's size.
  QWidget& game_screen() const;
  FittedScreen& fitted_screen() const { return *screen_; }
  QLabel* picture(Item item) const { return pictures_[item]; }
  stage::HoverLabel* click_area(Item item) const { return click_areas_[item]; }

 signals:
  void itemClicked(int item);
  void hovered();
  void escapePressed();
  void activated();
  void fullScreenToggled();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  FittedScreen* screen_ = nullptr;
  stage::PictureView* background_ = nullptr;  // Image1
  stage::HoverLabel* points_ = nullptr;       // Label5
  std::array<QLabel*, kItemCount> pictures_{};
  std::array<stage::HoverLabel*, kItemCount> click_areas_{};
  bool full_screen_ = true;
};

}  // namespace player
