#pragma once

#include <QObject>

#include <memory>

#include "game_session.h"
#include "gamedata/audio_output.h"
#include "gamedata/colour.h"

namespace player {

class GameMenuWindow;
class PlayerWindow;

// Ties the game logic to its two windows: forwards what the user does to the
// session and shows on the windows what the session decided.
class PlayerApplication : public QObject, private MessageSink {
  Q_OBJECT

 public:
  struct Config {
    gamedata::GameFolder folder;
    bool debug_mode = false;
    GameSession::Options options;
  };

  PlayerApplication(Config config, gamedata::AudioSink& audio);
  ~PlayerApplication() override;

  void Start();  // shows the menu
  GameSession& session() { return *session_; }
  GameMenuWindow& menu_window() { return *menu_; }
  PlayerWindow& player_window() { return *player_; }

 signals:
  void finished();

 private:
  void ShowInformation(const std::string& text) override;
  // Brings the windows in line with the session after each command.
  void Sync();
  template <typename Command>
  void Run(Command&& command) {
    command();
    Sync();
  }

  gamedata::ColourResolver colours_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<PlayerWindow> player_;
  std::unique_ptr<GameMenuWindow> menu_;
  int shown_presentation_ = 0;
};

}  // namespace player
