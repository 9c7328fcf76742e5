/*
 * Runs a GameSession for the web page. Start builds the session over the game folder, with one
 * PendingOutput as both its audio sink and its message sink. Run looks a page command up by name
 * in a fixed table and calls the matching session method. Every call goes through Guarded, so an
 * exception becomes an information message instead of reaching the page. A failed command puts its
 * message in the queue and sends the session back to the menu. CssColour turns format colours into
 * "#rrggbb".
 */
#include "web/core/web_session.h"

#include <array>
#include <cstdio>
#include <exception>
#include <new>
#include <utility>

namespace web {
namespace {

namespace m = player::messages;
using player::GameSession;

struct CommandEntry {
  std::string_view name;          // as the page sends it
  std::string_view failure_name;  // as a failure message names it
  // A plain function pointer is used so the table can be constexpr; captureless lambdas convert to
  // it.
  void (*run)(GameSession&, int argument);
};

// Every command of the page, with the name that the desktop player's failure
// message gives it.
constexpr std::array<CommandEntry, 13> kCommands = {{
    {"newGame", m::kNewGameCommand, [](GameSession& s, int) { s.NewGame(); }},
    {"continue", m::kContinueCommand, [](GameSession& s, int) { s.Continue(); }},
    {"save", m::kSaveCommand, [](GameSession& s, int) { s.Save(); }},
    {"load", m::kLoadCommand, [](GameSession& s, int) { s.Load(); }},
    {"exit", m::kExitCommand, [](GameSession& s, int) { s.Exit(); }},
    {"menuHover", m::kHoverCommand, [](GameSession& s, int) { s.MenuHover(); }},
    {"menuEscape", m::kContinueCommand, [](GameSession& s, int) { s.MenuEscape(); }},
    {"answer", m::kTransitionCommand, [](GameSession& s, int answer) { s.ClickAnswer(answer); }},
    {"dialog", m::kTransitionCommand, [](GameSession& s, int) { s.ClickDialog(); }},
    {"textObject", m::kTransitionCommand,
     [](GameSession& s, int number) { s.PressObject(gamedata::ObjectKind::kText, number); }},
    {"imageObject", m::kTransitionCommand,
     [](GameSession& s, int number) { s.PressObject(gamedata::ObjectKind::kImage, number); }},
    {"hover", m::kHoverCommand, [](GameSession& s, int) { s.HoverEnter(); }},
    {"escape", m::kReturnCommand, [](GameSession& s, int) { s.ReturnToMenu(); }},
}};

// Runs `action`; the reason of a failure, or nothing.
template <typename Action>
std::optional<std::string> Guarded(Action&& action) {
  try {
    action();
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::string(m::kOutOfMemory);
  } catch (const std::exception& error) {
    return std::string(m::kInternalError) + " (" + error.what() + ")";
  } catch (...) {
    return std::string(m::kInternalError);
  }
}

}  // namespace

WebSession::WebSession(std::filesystem::path folder, GameSession::Options options)
    : folder_(std::move(folder)), options_(options) {}

bool WebSession::Start() {
  // The session is built in a local and moved into session_ only after StartUp, MenuActivated and
  // the menu pictures all succeed. A throw at any step leaves session_ as it was.
  const auto failure = Guarded([this] {
    auto session =
        std::make_unique<GameSession>(gamedata::GameFolder(folder_), output_, output_, options_);
    session->StartUp();
    session->MenuActivated();
    menu_pictures_ = player::MenuPictures::Find(session->folder());
    session_ = std::move(session);
  });
  if (failure) {
    output_.ShowInformation(m::StartUpFailed(*failure));
  }
  return started();
}

bool WebSession::Run(std::string_view name, int argument) {
  const CommandEntry* entry = nullptr;
  // The loop does not stop at a match, so with duplicate names the last entry would win. The
  // table's names are all different.
  for (const CommandEntry& candidate : kCommands) {
    if (candidate.name == name) {
      entry = &candidate;
    }
  }
  // Refusing an unknown name or an unstarted session returns false and queues nothing.
  if (entry == nullptr || !started()) {
    return false;
  }
  // The screen is recorded before the command, so only a move from frame to menu triggers
  // MenuActivated. The web tests show escape queueing the menu music this way.
  const player::Screen before = session_->screen();
  const auto failure = Guarded([&] {
    entry->run(*session_, argument);
    // The menu coming back is the desktop menu window's activation.
    if (before == player::Screen::kFrame && session_->screen() == player::Screen::kMenu) {
      session_->MenuActivated();
    }
  });
  if (failure) {
    ReturnToMenuAfterFailure(entry->failure_name, *failure);
  }
  // A failed command still returns true, because false means only "unknown or not started".
  return true;
}

void WebSession::ReturnToMenuAfterFailure(std::string_view command, std::string_view reason) {
  output_.ShowInformation(m::CommandFailed(command, reason));
  // Even where the menu cannot be brought back in full, it is shown as it is.
  (void)Guarded([this] { session_->ReturnToMenu(); });
}

std::filesystem::path WebSession::saved_game_path() const {
  // If Resolve finds no saved game, the result is an empty path instead of an exception.
  return session_->folder().Resolve(gamedata::names::kSavedGame).value_or(std::filesystem::path());
}

std::string WebSession::CssColour(std::int32_t value) const {
  const gamedata::Rgb rgb = colours_.Resolve(value);
  std::array<char, 8> text{};
  // Eight bytes hold '#', six hex digits and the terminating NUL. Red 176, green 58 and blue 46
  // give "#b03a2e".
  std::snprintf(text.data(), text.size(), "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return text.data();
}

}  // namespace web
