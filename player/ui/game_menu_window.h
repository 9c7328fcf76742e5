#pragma once

#include <QWidget>

#include "game_menu_stage.h"
#include "gamedata/colour.h"
#include "gamedata/game_folder.h"
#include "gamedata/game_settings.h"

class QLabel;

namespace stage {
class HoverLabel;
}  // namespace stage

namespace player {

// `GameMenuWindow`: the program's main window, a picture with five picture
// buttons (continue, new game, save, load, exit) and the points display.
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

  GameMenuWindow(const gamedata::GameFolder& folder, const gamedata::GameSettings& settings,
                 const gamedata::ColourResolver& colours, QWidget* parent = nullptr);

  void SetContinueVisible(bool visible);
  void SetPointsText(const QString& text);
  QLabel* picture(Item item) const { return stage_->picture(ToMenuItem(item)); }
  stage::HoverLabel* click_area(Item item) const { return stage_->click_area(ToMenuItem(item)); }

 signals:
  void itemClicked(int item);
  void hovered();
  void escapePressed();
  void activated();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  static stage::MenuItem ToMenuItem(Item item) { return static_cast<stage::MenuItem>(item); }

  stage::GameMenuStage* stage_ = nullptr;
};

}  // namespace player
