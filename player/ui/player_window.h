#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "frame_view.h"
#include "gamedata/colour.h"
#include "gamedata/game_settings.h"

class QListWidget;

namespace stage {
class FrameStage;
}

namespace player {

// `PlayerWindow`: the borderless 800 x 600 frame screen. It shows what a
// presentation decided and reports what the user does; it takes no decision.
class PlayerWindow : public QWidget {
  Q_OBJECT

 public:
  PlayerWindow(const gamedata::GameSettings& settings, bool debug_mode,
               const gamedata::ColourResolver& colours, QWidget* parent = nullptr);

  void SetFrameList(const std::vector<std::string>& lines);
  void ShowFrame(const FrameView& view);
  void SetPointsText(const QString& text);
  // Puts the window at its place and size, as every activation does.
  void PlaceOnScreen();

 signals:
  void answerClicked(int answer);
  void dialogClicked();
  void objectPressed(int kind, int number);
  void hoverEntered();
  void escapePressed();
  void frameSelected(int index);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void BuildDebugPanel(bool visible);
  void ShowObjects(const FrameView& view);

  const gamedata::ColourResolver& colours_;
  stage::FrameStage* stage_ = nullptr;
  QWidget* debug_panel_ = nullptr;     // Panel1
  QListWidget* frame_list_ = nullptr;  // ep
};

}  // namespace player
