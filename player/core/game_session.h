#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "gamedata/audio_output.h"
#include "gamedata/game_folder.h"
#include "gamedata/game_settings.h"
#include "gamedata/scene_objects.h"
#include "gamedata/variables.h"
#include "player/core/frame_files.h"
#include "player/core/frame_view.h"
#include "player/core/messages.h"

namespace player {

enum class PresentMode { kTransition = 0, kResume = 1, kNewGame = 2 };
enum class Screen { kMenu, kFrame };

// The game state of one run and every decision the player takes on it: frame
// presentation, clicks, random transitions and the menu's commands. It owns
// no window; the windows show what it decided and forward what the user did.
class GameSession {
 public:
  struct Options {
    char decimal_separator = ',';
    std::optional<std::uint32_t> random_seed;  // none: seeded from the clock
  };

  GameSession(gamedata::GameFolder folder, gamedata::AudioSink& audio, MessageSink& messages,
              Options options);

  // Start-up of both windows: reads the frame list (saying so when there is
  // none), the settings, empties the variables and starts the menu music.
  void StartUp();

  // Menu.
  void NewGame();
  void Continue();
  void Save();
  void Load();
  void Exit();
  void MenuHover();
  // ESC in the menu: continues, but only while the continue item is shown.
  void MenuEscape();
  // The menu window became active. True when the frame window must be hidden
  // because the game has no frame list.
  bool MenuActivated();

  // Frame window.
  void ClickAnswer(int answer);  // 1 to 4
  void ClickDialog();
  void PressObject(gamedata::ObjectKind kind, int number);
  void HoverEnter();
  void ReturnToMenu();          // ESC in the frame window
  void SelectFrame(int index);  // a line of the debug list

  // `PresentFrame`. Refuses, with a message and no change, when there is no
  // frame to present.
  bool PresentFrame(PresentMode mode);

  // The frames that one click on the frame on screen leads to for certain:
  // the answers' and the dialog's fixed targets (the next line, where the
  // dialog has neither target nor random list) and the objects' targets.
  // Answers first, without repeats. Random draws are not foreseen.
  std::vector<int> ReachableFrames() const;

  // State.
  Screen screen() const { return screen_; }
  bool exited() const { return exited_; }
  bool continue_visible() const { return continue_visible_; }
  int current_frame() const { return current_frame_; }
  std::int32_t points() const { return points_; }
  const std::string& music_path() const { return music_path_; }
  const gamedata::VariableValues& values() const { return values_; }
  const gamedata::FrameList& frames() const { return frames_; }
  const gamedata::GameSettings& settings() const { return settings_; }
  const gamedata::GameFolder& folder() const { return folder_; }
  const FrameView& view() const { return view_; }
  // Caption, a space and the points: what both points displays show.
  std::string points_text() const;
  // Grows by one with every presentation that went ahead.
  int presentation_count() const { return presentation_count_; }

 private:
  // A fixed file of the game when the game may read it.
  std::optional<std::filesystem::path> ReadablePath(std::string_view format_path) const;
  FrameFiles CurrentFrameFiles() const;
  // Starts a file on a slot; a file that the game may not read plays
  // nothing, as a missing one does.
  void PlayFile(int slot, const std::optional<std::filesystem::path>& file, bool loop);
  void PlayFixed(int slot, std::string_view format_path, bool loop);
  void ApplyVariableOperations(const std::vector<std::string>& names, const FrameFiles& files);
  void ChooseFrameMusic(PresentMode mode, const FrameFiles& files);
  // Draws a frame from a random list into the current frame; false when the
  // list is missing or empty, which leaves everything as it is.
  bool ChooseRandomFrame(const std::optional<std::filesystem::path>& list);
  std::optional<std::filesystem::path> RandomList(const std::string& file_name) const;
  void GoToFrame();
  // A menu command's presentation; if it cannot go ahead the menu keeps its music.
  void PresentFromMenu(PresentMode mode);

  gamedata::GameFolder folder_;
  gamedata::AudioSink& audio_;
  MessageSink& messages_;
  Options options_;
  std::mt19937 random_;

  gamedata::FrameList frames_;
  gamedata::GameSettings settings_;
  int current_frame_ = -1;
  std::int32_t points_ = 0;
  gamedata::VariableValues values_;
  std::string music_path_;
  FrameView view_;
  std::array<std::int32_t, 4> answer_actions_ = {-1, -1, -1, -1};
  std::int32_t dialog_action_ = -1;
  int presentation_count_ = 0;
  Screen screen_ = Screen::kMenu;
  bool continue_visible_ = false;
  bool exited_ = false;
};

}  // namespace player
