#pragma once

#include <QObject>

#include <memory>
#include <string>
#include <string_view>

#include "gamedata/audio_output.h"
#include "gamedata/colour.h"
#include "player/core/game_session.h"

namespace player {

class GameMenuWindow;
class PicturePrefetch;
class PlayerWindow;

// Ties the game logic to its two windows: forwards what the user does to the
// session and shows on the windows what the session decided. A command that
// fails, for want of memory or any other error, never ends the program: the
// player says what failed and returns to the menu.
class PlayerApplication : public QObject, private MessageSink {
  Q_OBJECT

 public:
  struct Config {
    gamedata::GameFolder folder;
    bool debug_mode = false;
    GameSession::Options options;
    // Where messages go; none: information boxes.
    MessageSink* messages = nullptr;
  };

  PlayerApplication(Config config, gamedata::AudioSink& audio);
  ~PlayerApplication() override;

  void Start();  // shows the menu
  // What failed outside any command (an event handler of a window): said,
  // and the menu is back.
  void ReportFailure(std::string_view reason) { Fail(messages::kWindowEventCommand, reason); }
  GameSession& session() { return *session_; }
  GameMenuWindow& menu_window() { return *menu_; }
  // The frame window, made on first use.
  PlayerWindow& player_window();
  PicturePrefetch& prefetch() { return *prefetch_; }
  bool full_screen() const { return full_screen_; }

 signals:
  void finished();

 private:
  void ShowInformation(const std::string& text) override;
  // Brings the windows in line with the session after each command.
  void Sync();
  void ToggleFullScreen();
  // The frame window hides, where it has been made.
  void HideFrameWindow();
  void Fail(std::string_view command, std::string_view reason);
  template <typename Command>
  void Run(std::string_view name, Command&& command) {
    try {
      command();
      Sync();
    } catch (const std::bad_alloc&) {
      Fail(name, messages::kOutOfMemory);
    } catch (const std::exception& error) {
      Fail(name, std::string(messages::kInternalError) + " (" + error.what() + ")");
    } catch (...) {
      Fail(name, messages::kInternalError);
    }
  }

  gamedata::ColourResolver colours_;
  MessageSink* messages_ = nullptr;
  bool debug_mode_ = false;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<PicturePrefetch> prefetch_;
  std::unique_ptr<PlayerWindow> player_;
  std::unique_ptr<GameMenuWindow> menu_;
  int shown_presentation_ = 0;
  bool full_screen_ = true;
};

}  // namespace player
