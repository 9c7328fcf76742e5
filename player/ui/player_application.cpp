/*
 * Ties the game session to its two windows. Menu and frame window signals become session calls
 * handed to Run with a command name. Sync brings the windows, the points text and the prefetch of
 * reachable frames in line with the session's state. The frame window is made on first use and
 * takes the prefetcher as its picture source. A failed command is reported through the configured
 * message sink or a message box, and the session is then sent back to the menu.
 */
#include "player/ui/player_application.h"

#include <QMessageBox>

#include "player/ui/game_menu_window.h"
#include "player/ui/picture_prefetch.h"
#include "player/ui/player_window.h"
#include "stage/qt_support.h"

namespace player {

PlayerApplication::PlayerApplication(Config config, gamedata::AudioSink& audio)
    : messages_(config.messages), debug_mode_(config.debug_mode) {
  // The session reports its messages back to this object through its MessageSink side.
  MessageSink& messages = *this;
  session_ = std::make_unique<GameSession>(config.folder, audio, messages, config.options);
  // The session starts first: it tells about a missing frame list before
  // the menu appears.
  session_->StartUp();
  // The prefetcher is made after the session because it reads the session's folder.
  prefetch_ = std::make_unique<PicturePrefetch>(session_->folder());
  const gamedata::GameSettings& settings = session_->settings();
  menu_ =
      std::make_unique<GameMenuWindow>(MenuPictures::Find(session_->folder()), settings, colours_);
  menu_->SetPointsText(stage::ToQString(session_->points_text()));

  namespace m = messages;
  GameSession& s = *session_;
  connect(menu_.get(), &GameMenuWindow::itemClicked, this, [this, &s](int item) {
    switch (item) {
      case GameMenuWindow::kContinue:
        return Run(m::kContinueCommand, [&] { s.Continue(); });
      case GameMenuWindow::kNewGame:
        return Run(m::kNewGameCommand, [&] { s.NewGame(); });
      case GameMenuWindow::kSave:
        return Run(m::kSaveCommand, [&] { s.Save(); });
      case GameMenuWindow::kLoad:
        return Run(m::kLoadCommand, [&] { s.Load(); });
      // Any item number not matched above, exit included, runs the exit command.
      default:
        return Run(m::kExitCommand, [&] { s.Exit(); });
    }
  });
  connect(menu_.get(), &GameMenuWindow::hovered, this,
          [this, &s] { Run(m::kHoverCommand, [&] { s.MenuHover(); }); });
  // Escape in the menu runs MenuEscape under the continue command's name.
  connect(menu_.get(), &GameMenuWindow::escapePressed, this,
          [this, &s] { Run(m::kContinueCommand, [&] { s.MenuEscape(); }); });
  // Activation goes around Run: only when the session answers true is the frame window hidden.
  connect(menu_.get(), &GameMenuWindow::activated, this, [this, &s] {
    if (s.MenuActivated()) {
      HideFrameWindow();
    }
  });
  connect(menu_.get(), &GameMenuWindow::fullScreenToggled, this,
          &PlayerApplication::ToggleFullScreen);
}

PlayerApplication::~PlayerApplication() = default;

PlayerWindow& PlayerApplication::player_window() {
  if (player_) {
    return *player_;
  }
  // Made when the first frame is shown: the menu comes up without waiting
  // for the frame window's widgets.
  player_ = std::make_unique<PlayerWindow>(session_->settings(), debug_mode_, colours_);
  // Both windows share one prefetcher, so the frames Sync asks it to decode ahead are the ones
  // this window later takes.
  player_->SetPictureSource(*prefetch_);
  if (debug_mode_) {
    player_->SetFrameList(session_->frames().lines());
  }
  // The new window takes the current full-screen choice, which may have been toggled before it
  // existed.
  player_->SetFullScreen(full_screen_);
  namespace m = messages;
  GameSession& s = *session_;
  connect(player_.get(), &PlayerWindow::answerClicked, this,
          [this, &s](int answer) { Run(m::kTransitionCommand, [&] { s.ClickAnswer(answer); }); });
  connect(player_.get(), &PlayerWindow::dialogClicked, this,
          [this, &s] { Run(m::kTransitionCommand, [&] { s.ClickDialog(); }); });
  connect(player_.get(), &PlayerWindow::objectPressed, this, [this, &s](int kind, int number) {
    Run(m::kTransitionCommand,
        [&] { s.PressObject(static_cast<gamedata::ObjectKind>(kind), number); });
  });
  connect(player_.get(), &PlayerWindow::hoverEntered, this,
          [this, &s] { Run(m::kHoverCommand, [&] { s.HoverEnter(); }); });
  connect(player_.get(), &PlayerWindow::escapePressed, this,
          [this, &s] { Run(m::kReturnCommand, [&] { s.ReturnToMenu(); }); });
  connect(player_.get(), &PlayerWindow::frameSelected, this,
          [this, &s](int index) { Run(m::kTransitionCommand, [&] { s.SelectFrame(index); }); });
  connect(player_.get(), &PlayerWindow::fullScreenToggled, this,
          &PlayerApplication::ToggleFullScreen);
  return *player_;
}

void PlayerApplication::Start() {
  menu_->show();
  menu_->activateWindow();
}

void PlayerApplication::ToggleFullScreen() {
  full_screen_ = !full_screen_;
  // Before the frame window exists only the flag changes; player_window applies it when the window
  // is made.
  if (player_) {
    player_->SetFullScreen(full_screen_);
  }
  menu_->SetFullScreen(full_screen_);
}

void PlayerApplication::ShowInformation(const std::string& text) {
  // With a sink from the config, messages go there and no box is shown.
  if (messages_ != nullptr) {
    messages_->ShowInformation(text);
    return;
  }
  // The box sits over the frame window only while a frame is the screen and that window is
  // visible; otherwise it sits over the menu.
  QWidget* parent = session_->screen() == Screen::kFrame && player_ && player_->isVisible()
                        ? static_cast<QWidget*>(player_.get())
                        : static_cast<QWidget*>(menu_.get());
  QMessageBox box(QMessageBox::Information, QStringLiteral("Проигрыватель"), stage::ToQString(text),
                  QMessageBox::Ok, parent);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();
}

void PlayerApplication::Fail(std::string_view command, std::string_view reason) {
  ShowInformation(messages::CommandFailed(command, reason));
  try {
    // Sync after ReturnToMenu shows the menu and hides the frame window, as the new screen
    // requires.
    session_->ReturnToMenu();
    Sync();
  } catch (...) {
    // Even the menu could not be brought back in full: show it as it is.
    HideFrameWindow();
    menu_->show();
  }
}

void PlayerApplication::Sync() {
  const GameSession& s = *session_;
  // Once the session has exited, both windows go and finished is emitted; nothing else is updated.
  if (s.exited()) {
    menu_->close();
    HideFrameWindow();
    emit finished();
    return;
  }
  // A frame is shown again only when the presentation count moves. For example, count 3 against a
  // shown 2 shows the current view and renews the prefetch, while an unchanged count skips both.
  if (s.presentation_count() != shown_presentation_) {
    shown_presentation_ = s.presentation_count();
    player_window().ShowFrame(s.view());
    // While the player reads, the frames one click away are decoded.
    std::vector<std::string> reachable;
    for (const int frame : s.ReachableFrames()) {
      reachable.emplace_back(s.frames().Line(frame));
    }
    // Each call supersedes the previous request, and pictures held for frames no longer reachable
    // are let go.
    prefetch_->Prefetch(std::move(reachable));
  }
  const QString points = stage::ToQString(s.points_text());
  if (player_) {
    player_->SetPointsText(points);
  }
  menu_->SetPointsText(points);
  menu_->SetContinueVisible(s.continue_visible());
  // Only a change of screen shows, raises and hides windows.
  const bool frame = s.screen() == Screen::kFrame;
  // player_window() makes the frame window if needed, so a frame screen always has one.
  QWidget& shown = frame ? static_cast<QWidget&>(player_window()) : *menu_;
  if (!shown.isVisible()) {
    shown.show();
    shown.raise();
    shown.activateWindow();
  }
  // The other window is hidden only after the shown one is up, so neither is missing in between.
  if (frame) {
    menu_->hide();
  } else {
    HideFrameWindow();
  }
}

void PlayerApplication::HideFrameWindow() {
  // Does nothing before the frame window has been made.
  if (player_) {
    player_->hide();
  }
}

}  // namespace player
