#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "gamedata/colour.h"
#include "gamedata/game_settings.h"
#include "player/core/frame_view.h"
#include "player/ui/frame_pictures.h"

class QListWidget;

namespace stage {
class FrameStage;
}

namespace player {

class FittedScreen;

// A frame's texts as a screen reader says them: the background text, the
// message and the answers with their numbers, those of a hidden dialog box
// left out, one per line.
QString SpokenFrame(const FrameView& view);

// `PlayerWindow`: the frame screen, over the whole screen or as an 800 x 600
// window, the game screen scaled to fit. It shows what a presentation decided
// and reports what the user does; it takes no decision.
class PlayerWindow : public QWidget {
  Q_OBJECT

 public:
  PlayerWindow(const gamedata::GameSettings& settings, bool debug_mode,
               const gamedata::ColourResolver& colours, QWidget* parent = nullptr);

  // The frame list of the debug panel; without debug mode there is none.
  void SetFrameList(const std::vector<std::string>& lines);
  void ShowFrame(const FrameView& view);
  void SetPointsText(const QString& text);
  // Where the decoded pictures come from; by default they are decoded when
  // shown. The source must outlive the window.
  void SetPictureSource(PictureSource& source) { pictures_ = &source; }
  void SetFullScreen(bool full_screen);
  // Puts the window at its place and size, as every activation does.
  void PlaceOnScreen();

  // The 800 x 600 game screen, whatever the window's size.
  QWidget& game_screen() const;
  FittedScreen& fitted_screen() const { return *screen_; }

 signals:
  void answerClicked(int answer);
  void dialogClicked();
  void objectPressed(int kind, int number);
  void hoverEntered();
  void escapePressed();
  void frameSelected(int index);
  void fullScreenToggled();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static constexpr int kNoRow = -2;

  void BuildDebugPanel();
  void ShowObjects(const FrameView& view, std::vector<QImage> pictures);
  void Announce(const FrameView& view);

  const gamedata::ColourResolver& colours_;
  DecodingPictureSource decoding_;
  PictureSource* pictures_ = &decoding_;
  FittedScreen* screen_ = nullptr;
  stage::FrameStage* stage_ = nullptr;
  QWidget* debug_panel_ = nullptr;     // Panel1, debug mode only
  QListWidget* frame_list_ = nullptr;  // ep, debug mode only
  int row_before_press_ = kNoRow;
  bool full_screen_ = true;
};

}  // namespace player
