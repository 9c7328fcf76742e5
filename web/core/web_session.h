#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "gamedata/colour.h"
#include "player/core/game_session.h"
#include "player/core/menu_pictures.h"
#include "web/core/pending_output.h"

namespace web {

// The game session as the web page drives it: commands by name, each run as
// the desktop player runs it (a failure is told and the game returns to the
// menu), with the sounds and messages kept for the page to take.
class WebSession {
 public:
  WebSession(std::filesystem::path folder, player::GameSession::Options options);

  // Starts the game; false when it could not start, with the reason among the
  // messages.
  bool Start();
  // Runs the page's command `name` (see the table in the source); `argument`
  // is the answer or the object's number. False for a name it does not know.
  bool Run(std::string_view name, int argument);

  bool started() const { return session_ != nullptr; }
  // Only while started.
  const player::GameSession& session() const { return *session_; }
  const player::MenuPictures& menu_pictures() const { return menu_pictures_; }
  // Where the session writes and reads the saved game.
  std::filesystem::path saved_game_path() const;
  // A colour of the format as CSS writes it, "#rrggbb".
  std::string CssColour(std::int32_t value) const;

  PendingOutput& output() { return output_; }

 private:
  void ReturnToMenuAfterFailure(std::string_view command, std::string_view reason);

  std::filesystem::path folder_;
  player::GameSession::Options options_;
  PendingOutput output_;
  gamedata::ColourResolver colours_;
  std::unique_ptr<player::GameSession> session_;
  player::MenuPictures menu_pictures_;
};

}  // namespace web
