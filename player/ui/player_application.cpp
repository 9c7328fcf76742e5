#include "player_application.h"

#include <QMessageBox>

#include "game_menu_window.h"
#include "player_window.h"
#include "qt_support.h"

namespace player {

PlayerApplication::PlayerApplication(Config config, gamedata::AudioSink& audio) {
  MessageSink& messages = *this;
  session_ = std::make_unique<GameSession>(config.folder, audio, messages, config.options);
  // The frame window comes first: its set-up tells about a missing frame
  // list before the menu appears.
  session_->StartUp();
  const gamedata::GameSettings& settings = session_->settings();
  player_ = std::make_unique<PlayerWindow>(settings, config.debug_mode, colours_);
  player_->SetFrameList(session_->frames().lines());
  player_->SetPointsText(stage::ToQString(session_->points_text()));
  menu_ = std::make_unique<GameMenuWindow>(session_->folder(), settings, colours_);
  menu_->SetPointsText(stage::ToQString(session_->points_text()));

  GameSession& s = *session_;
  connect(menu_.get(), &GameMenuWindow::itemClicked, this, [this, &s](int item) {
    switch (item) {
      case GameMenuWindow::kContinue:
        return Run([&] { s.Continue(); });
      case GameMenuWindow::kNewGame:
        return Run([&] { s.NewGame(); });
      case GameMenuWindow::kSave:
        return Run([&] { s.Save(); });
      case GameMenuWindow::kLoad:
        return Run([&] { s.Load(); });
      default:
        return Run([&] { s.Exit(); });
    }
  });
  connect(menu_.get(), &GameMenuWindow::hovered, this, [&s] { s.MenuHover(); });
  connect(menu_.get(), &GameMenuWindow::escapePressed, this,
          [this, &s] { Run([&] { s.MenuEscape(); }); });
  connect(menu_.get(), &GameMenuWindow::activated, this, [this, &s] {
    if (s.MenuActivated()) {
      player_->hide();
    }
  });
  connect(player_.get(), &PlayerWindow::answerClicked, this,
          [this, &s](int answer) { Run([&] { s.ClickAnswer(answer); }); });
  connect(player_.get(), &PlayerWindow::dialogClicked, this,
          [this, &s] { Run([&] { s.ClickDialog(); }); });
  connect(player_.get(), &PlayerWindow::objectPressed, this, [this, &s](int kind, int number) {
    Run([&] { s.PressObject(static_cast<gamedata::ObjectKind>(kind), number); });
  });
  connect(player_.get(), &PlayerWindow::hoverEntered, this, [&s] { s.HoverEnter(); });
  connect(player_.get(), &PlayerWindow::escapePressed, this,
          [this, &s] { Run([&] { s.ReturnToMenu(); }); });
  connect(player_.get(), &PlayerWindow::frameSelected, this,
          [this, &s](int index) { Run([&] { s.SelectFrame(index); }); });
}

PlayerApplication::~PlayerApplication() = default;

void PlayerApplication::Start() {
  menu_->show();
  menu_->activateWindow();
}

void PlayerApplication::ShowInformation(const std::string& text) {
  QWidget* parent = session_->screen() == Screen::kFrame && player_ && player_->isVisible()
                        ? static_cast<QWidget*>(player_.get())
                        : static_cast<QWidget*>(menu_.get());
  QMessageBox box(QMessageBox::Information, QStringLiteral("Проигрыватель"), stage::ToQString(text),
                  QMessageBox::Ok, parent);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();
}

void PlayerApplication::Sync() {
  const GameSession& s = *session_;
  if (s.exited()) {
    menu_->close();
    player_->hide();
    emit finished();
    return;
  }
  if (s.presentation_count() != shown_presentation_) {
    shown_presentation_ = s.presentation_count();
    player_->ShowFrame(s.view());
  }
  const QString points = stage::ToQString(s.points_text());
  player_->SetPointsText(points);
  menu_->SetPointsText(points);
  menu_->SetContinueVisible(s.continue_visible());
  if (s.screen() == Screen::kFrame) {
    player_->show();
    player_->raise();
    player_->activateWindow();
    menu_->hide();
  } else {
    menu_->show();
    menu_->raise();
    menu_->activateWindow();
    player_->hide();
  }
}

}  // namespace player
