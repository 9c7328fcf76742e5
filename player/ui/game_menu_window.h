#pragma once

#include <QWidget>

#include "gamedata/colour.h"
#include "gamedata/game_settings.h"
#include "player/core/menu_pictures.h"
#include "stage/game_menu_stage.h"

class QLabel;

namespace stage {
class HoverLabel;
}  // namespace stage

namespace player {

class FittedScreen;

// `GameMenuWindow`: the program's main window, a picture with five picture
// buttons (continue, new game, save, load, exit) and the points display, over
// the whole screen or as an 800 x 600 window, the game screen scaled to fit.
class GameMenuWindow : public QWidget {
  Q_OBJECT

 public:
  enum Item {
    kContinue = stage::kMenuContinue,
    kNewGame = stage::kMenuNewGame,
    kSave = stage::kMenuSave,
    kLoad = stage::kMenuLoad,
    kExit = stage::kMenuExit,
    kItemCount = stage::kMenuItemCount
  };

  GameMenuWindow(const MenuPictures& files, const gamedata::GameSettings& settings,
                 const gamedata::ColourResolver& colours, QWidget* parent = nullptr);

  void SetContinueVisible(bool visible);
  void SetPointsText(const QString& text);
  void SetFullScreen(bool full_screen);
  void PlaceOnScreen();
  // The 800 x 600 game screen, whatever the window's size.
  QWidget& game_screen() const;
  FittedScreen& fitted_screen() const { return *screen_; }
  QLabel* picture(Item item) const { return stage_->picture(ToMenuItem(item)); }
  int marked_item() const { return stage_->marked_item(); }
  stage::HoverLabel* click_area(Item item) const { return stage_->click_area(ToMenuItem(item)); }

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
  static stage::MenuItem ToMenuItem(Item item) { return static_cast<stage::MenuItem>(item); }
  // The arrow keys move a frame over the shown items, Enter or Space choose
  // the framed one, and an item's first letter chooses it at once.
  void StepMark(int step);
  int ItemOfKey(const QKeyEvent& event) const;

  FittedScreen* screen_ = nullptr;
  stage::GameMenuStage* stage_ = nullptr;
  bool full_screen_ = true;
};

}  // namespace player
