/*
 * Runs one game: `StartUp` loads the frame list, settings and interface sounds, and menu commands
 * and frame-window clicks then set `current_frame_` and call `PresentFrame`. `PresentFrame`
 * applies the frame's variable operations, picks music and sound, and lays the texts out into
 * `view_`. It also applies the points rule and caches the answer and dialog targets. Clicks read
 * those cached targets, falling back to random lists in the frame folder or, for the dialog, the
 * next frame. Each audio slot is stopped before it is started again. Save and Load carry frame,
 * points, music path and values through a saved-game ini file.
 */
#include "player/core/game_session.h"

#include <algorithm>
#include <chrono>

#include "gamedata/file_io.h"
#include "gamedata/frame_layout.h"
#include "gamedata/frame_record.h"
#include "gamedata/ini_file.h"
#include "gamedata/text_list.h"
#include "player/core/audio_slot.h"

namespace player {

namespace fs = std::filesystem;
namespace names = gamedata::names;

namespace {

// The raw tick count, cut to 32 bits, seeds the generator only when `Options` gives no seed; a
// fixed seed makes every draw repeatable.
std::uint32_t ClockSeed() {
  return static_cast<std::uint32_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

// The sounds played again and again, worth keeping decoded.
constexpr std::string_view kInterfaceSounds[] = {names::kMenuHoverSound, names::kMenuClickSound,
                                                 names::kDialogHoverSound,
                                                 names::kDialogClickSound};

}  // namespace

// `audio` and `messages` are kept by reference, so both must outlive the session.
GameSession::GameSession(gamedata::GameFolder folder, gamedata::AudioSink& audio,
                         MessageSink& messages, Options options)
    : folder_(std::move(folder)),
      audio_(audio),
      messages_(messages),
      options_(options),
      random_(options.random_seed.value_or(ClockSeed())) {}

// Yields nothing both when the folder cannot resolve the format path and when the resolved file is
// not readable, so callers treat the two alike.
std::optional<fs::path> GameSession::ReadablePath(std::string_view format_path) const {
  const auto path = folder_.Resolve(format_path);
  return path ? folder_.Readable(*path) : std::nullopt;
}

void GameSession::PlayFile(int slot, const std::optional<fs::path>& file, bool loop) {
  audio_.Play(slot, file.value_or(fs::path()), loop);
}

void GameSession::PlayFixed(int slot, std::string_view format_path, bool loop) {
  PlayFile(slot, ReadablePath(format_path), loop);
}

void GameSession::StartUp() {
  // With an empty list, `Contains` fails for every frame, so `PresentFrame` later refuses each
  // presentation.
  frames_ = gamedata::FrameList::Load(folder_);
  if (frames_.empty()) {
    messages_.ShowInformation(std::string(messages::kNoFrameList));
  }
  points_ = 0;
  values_.fill({});
  settings_ = gamedata::GameSettings::Load(folder_);
  // Readable interface sounds are decoded once ahead of time; missing ones are skipped without a
  // message.
  for (const std::string_view sound : kInterfaceSounds) {
    if (const auto path = ReadablePath(sound)) {
      audio_.KeepDecoded(*path);
    }
  }
  PlayFixed(kMenuMusicSlot, names::kMenuMusic, true);
}

std::string GameSession::points_text() const {
  return settings_.points_caption + " " + std::to_string(points_);
}

FrameFiles GameSession::CurrentFrameFiles() const {
  // Before the first presentation `current_frame_` is -1, so `FrameFiles` gets no folder; callers
  // test `has_folder`.
  if (!frames_.Contains(current_frame_)) {
    return FrameFiles(folder_, std::nullopt);
  }
  return FrameFiles(folder_, folder_.FrameFolder(frames_.Line(current_frame_)));
}

void GameSession::ApplyVariableOperations(const std::vector<std::string>& names,
                                          const FrameFiles& files) {
  // No names or no frame folder leaves `values_` unchanged.
  if (names.empty() || !files.has_folder()) {
    return;
  }
  const gamedata::IniDocument operations = files.Ini(names::kFrameVariables);
  // The names are those with a value slot (PresentFrame reads no more).
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto op = gamedata::VariableOperation::Read(operations, names[i]);
    // Each name reads its own operation from the frame's variables ini, and they apply one after
    // another to `values_` in name order.
    gamedata::ApplyVariableOperation(values_, i, op.operation, op.operand, names,
                                     options_.decimal_separator);
  }
}

void GameSession::ChooseFrameMusic(PresentMode mode, const FrameFiles& files) {
  // Resume replays the remembered `music_path_` instead of looking in the frame folder, so a
  // continued or loaded game hears the music it left with.
  if (mode == PresentMode::kResume) {
    audio_.Stop(kFrameMusicSlot);
    // A saved game's path that would lead out of the game folder is not opened.
    if (!music_path_.empty()) {
      PlayFile(kFrameMusicSlot, ReadablePath(music_path_), true);
    }
    return;
  }
  const auto music = files.Find(names::kFrameMusic);
  // Only a music file of non-zero size changes the music; otherwise the earlier frame's music
  // plays on and `music_path_` keeps its value.
  if (music && gamedata::MediaFileSize(*music) > 0) {
    audio_.Stop(kFrameMusicSlot);
    audio_.Play(kFrameMusicSlot, *music, true);
    // Stored as a format path, the frame folder, a backslash and the file name, in the form that
    // `ReadablePath` resolves on resume and `Save` writes out.
    music_path_ = gamedata::FrameFolderPath(frames_.Line(current_frame_)) + "\\" +
                  std::string(names::kFrameMusic);
  }
}

bool GameSession::PresentFrame(PresentMode mode) {
  // A new game always starts at frame 0; the other modes present `current_frame_`, which the
  // caller sets beforehand.
  const int frame = mode == PresentMode::kNewGame ? 0 : current_frame_;
  if (!frames_.Contains(frame)) {
    messages_.ShowInformation(std::string(messages::kNoSuchFrame));
    return false;
  }

  // The menu audio is stopped only after the check above, so a refused frame leaves it as it was.
  audio_.Stop(kMenuHoverSlot);
  audio_.Stop(kMenuMusicSlot);
  audio_.Stop(kMenuClickSlot);
  // Points are reset before the points rule below, so frame 0's rule applies to 0.
  if (mode == PresentMode::kNewGame) {
    current_frame_ = 0;
    points_ = 0;
  }
  const FrameFiles files = CurrentFrameFiles();
  // Only names with a value slot take part in operations and tokens.
  const std::vector<std::string> names = gamedata::LoadVariableNames(folder_, values_.size());
  ApplyVariableOperations(names, files);

  const auto record = gamedata::DialogRecord::Read(files.Ini(names::kDialogRecord));
  ChooseFrameMusic(mode, files);
  // The frame sound restarts on every presentation, resume included, unlike the points rule.
  audio_.Stop(kFrameSoundSlot);
  if (files.has_folder()) {
    PlayFile(kFrameSoundSlot, files.Find(names::kFrameSound), false);
  }

  FrameView view;
  view.frame = current_frame_;
  ReadFramePictures(files, record, view);
  audio_.Stop(kMenuClickSlot);

  gamedata::TextLayoutRules rules;
  // `rules` holds pointers to `names` and `values_`, and both live beyond the `LayOutFrameTexts`
  // call.
  rules.variable_names = &names;
  rules.values = &values_;
  view.texts = gamedata::LayOutFrameTexts(record, rules);
  view.text_colour = record.text_colour;
  view.highlight_colour = record.highlight_colour;
  view.background_text_colour = record.background_text_colour;
  view.background_colour = record.background_colour;

  // Resume skips the rule so that continuing or loading on a frame does not change the points once
  // more.
  if (mode != PresentMode::kResume) {
    points_ = gamedata::ApplyPointsRule(points_, record.points_rule);
  }
  // A stored action that names no frame draws from the random list.
  for (std::size_t i = 0; i < answer_actions_.size(); ++i) {
    answer_actions_[i] = gamedata::NormalizeFrameAction(record.answer_actions[i], frames_.size());
  }
  dialog_action_ = gamedata::NormalizeFrameAction(record.dialog_action, frames_.size());

  // The view, the counter and the screen change together only after everything was read, so a
  // refusal above leaves the previous view on screen.
  view_ = std::move(view);
  ++presentation_count_;
  screen_ = Screen::kFrame;
  return true;
}

std::vector<int> GameSession::ReachableFrames() const {
  std::vector<int> frames;
  const auto add = [&](int frame) {
    // Targets outside the list, -1 included, are dropped; a repeated frame keeps its first place.
    if (frames_.Contains(frame) && std::find(frames.begin(), frames.end(), frame) == frames.end()) {
      frames.push_back(frame);
    }
  };
  if (screen_ != Screen::kFrame) {
    return frames;
  }
  // A hidden dialog box takes no click, on its answers neither.
  if (view_.dialog_visible) {
    for (const std::int32_t action : answer_actions_) {
      add(action);
    }
    if (dialog_action_ >= 0) {
      add(dialog_action_);
    } else if (!RandomList(gamedata::RandomListFileName(gamedata::kDialogRandomTarget))) {
      add(current_frame_ + 1);
    }
  }
  // Object targets count even while the dialog is hidden.
  for (const ObjectView& shown : view_.objects) {
    add(shown.object.action);
  }
  return frames;
}

std::optional<fs::path> GameSession::RandomList(const std::string& file_name) const {
  return CurrentFrameFiles().Find(file_name);
}

bool GameSession::ChooseRandomFrame(const std::optional<fs::path>& list) {
  if (!list) {
    return false;
  }
  const auto lines = gamedata::TextLines::Read(*list);
  if (!lines || lines->empty()) {
    return false;
  }
  // The draw is uniform over every line: with three lines, each has one chance in three.
  std::uniform_int_distribution<std::size_t> draw(0, lines->size() - 1);
  const std::string_view drawn = (*lines)[draw(random_)];
  // A name that names no frame leaves the current frame, which is then
  // presented again.
  if (const auto index = frames_.FindByName(drawn)) {
    current_frame_ = *index;
  }
  // The result is true even when the drawn name matched no frame, so the caller still presents the
  // current frame again.
  return true;
}

void GameSession::GoToFrame() {
  audio_.Stop(kDialogClickSlot);
  PlayFixed(kDialogClickSlot, names::kDialogClickSound, false);
  // The result is dropped: a refused transition shows its message and leaves the old view.
  PresentFrame(PresentMode::kTransition);
}

void GameSession::PresentFromMenu(PresentMode mode) {
  // The menu music restarts only on a refusal while still in the menu, because the menu commands
  // stopped it beforehand.
  if (!PresentFrame(mode) && screen_ == Screen::kMenu) {
    PlayFixed(kMenuMusicSlot, names::kMenuMusic, true);
  }
}

void GameSession::ClickAnswer(int answer) {
  // Answers 1 to 4 map to indices 0 to 3; answer 3 reads `answer_actions_[2]`.
  if (answer < 1 || answer > 4 || screen_ != Screen::kFrame) {
    return;
  }
  const std::int32_t action = answer_actions_[static_cast<std::size_t>(answer - 1)];
  // A non-negative target is set without a check here; `PresentFrame` then tests it against the
  // list.
  if (action >= 0) {
    current_frame_ = action;
    GoToFrame();
  } else if (ChooseRandomFrame(
                 RandomList(gamedata::RandomListFileName(gamedata::AnswerRandomTarget(answer))))) {
    GoToFrame();
  }
}

void GameSession::ClickDialog() {
  if (screen_ != Screen::kFrame) {
    return;
  }
  if (dialog_action_ >= 0) {
    current_frame_ = dialog_action_;
    GoToFrame();
    return;
  }
  // A present random list takes over from stepping to the next frame, even when its draw fails.
  if (const auto list = RandomList(gamedata::RandomListFileName(gamedata::kDialogRandomTarget))) {
    if (ChooseRandomFrame(list)) {
      GoToFrame();
    }
    return;
  }
  // With five frames and frame 4 current, 5 < 5 fails and the end message shows.
  if (current_frame_ + 1 < frames_.size()) {
    ++current_frame_;
    GoToFrame();
    return;
  }
  messages_.ShowInformation(std::string(messages::kFramesEnded));
}

void GameSession::PressObject(gamedata::ObjectKind kind, int number) {
  const FrameFiles files = CurrentFrameFiles();
  if (!files.has_folder() || screen_ != Screen::kFrame) {
    return;
  }
  // The object's action is read afresh from its ini on each press rather than cached like the
  // answers.
  const std::int32_t action =
      gamedata::ReadSceneObject(files.Ini(gamedata::ObjectFileName(kind)), kind, number).action;
  // Unlike an answer, an object's target must lie in the list; anything else falls to the object's
  // own random list.
  if (frames_.Contains(action)) {
    current_frame_ = action;
    GoToFrame();
  } else if (ChooseRandomFrame(RandomList(gamedata::ObjectRandomListFileName(kind, number)))) {
    GoToFrame();
  }
}

void GameSession::HoverEnter() {
  audio_.Stop(kDialogHoverSlot);
  PlayFixed(kDialogHoverSlot, names::kDialogHoverSound, false);
}

void GameSession::ReturnToMenu() {
  // `current_frame_` is -1 only before any frame was set, so Continue appears after the first one.
  continue_visible_ = current_frame_ != -1;
  audio_.Stop(kFrameMusicSlot);
  audio_.Stop(kFrameSoundSlot);
  audio_.Stop(kDialogHoverSlot);
  audio_.Stop(kDialogClickSlot);
  PlayFixed(kMenuMusicSlot, names::kMenuMusic, true);
  screen_ = Screen::kMenu;
}

void GameSession::SelectFrame(int index) {
  if (!frames_.Contains(index)) {
    return;
  }
  current_frame_ = index;
  PresentFrame(PresentMode::kTransition);
}

bool GameSession::MenuActivated() {
  audio_.Stop(kMenuClickSlot);
  return gamedata::FrameListMissing(folder_);
}

void GameSession::MenuHover() {
  audio_.Stop(kMenuHoverSlot);
  PlayFixed(kMenuHoverSlot, names::kMenuHoverSound, false);
}

void GameSession::MenuEscape() {
  if (continue_visible_) {
    Continue();
  }
}

void GameSession::NewGame() {
  audio_.Stop(kMenuHoverSlot);
  audio_.Stop(kMenuMusicSlot);
  PlayFixed(kMenuClickSlot, names::kMenuClickSound, false);
  // New game clears the values here; the points are cleared in `PresentFrame`'s new-game branch.
  values_.fill({});
  PresentFromMenu(PresentMode::kNewGame);
}

void GameSession::Continue() {
  audio_.Stop(kMenuHoverSlot);
  audio_.Stop(kMenuClickSlot);
  audio_.Stop(kMenuMusicSlot);
  PlayFixed(kMenuClickSlot, names::kMenuClickSound, false);
  PresentFromMenu(PresentMode::kResume);
}

void GameSession::Save() {
  audio_.Stop(kMenuHoverSlot);
  PlayFixed(kMenuClickSlot, names::kMenuClickSound, false);
  gamedata::SavedGame save;
  save.frame = current_frame_;
  save.points = points_;
  save.music_path = music_path_;
  save.values = values_;
  const fs::path path = *folder_.Resolve(names::kSavedGame);
  // Only the game's own regular file is read back; a link, FIFO or other
  // entry in its place is replaced by the saved game, never read from or
  // written through.
  auto base = folder_.Readable(path) ? gamedata::IniDocument::LoadForUpdate(path)
                                     : std::optional<gamedata::IniDocument>(std::in_place);
  // A readable saved file's other entries are carried into the write; a failed `LoadForUpdate`
  // gives the unable-to-write message and writes nothing.
  const gamedata::Status status =
      base ? save.Write(path, std::move(*base))
           : gamedata::Status::Error(gamedata::UnableToWriteMessage(path));
  if (!status.ok()) {
    messages_.ShowInformation(status.message());
    return;
  }
  messages_.ShowInformation(std::string(messages::kGameSaved));
  audio_.Stop(kMenuClickSlot);
}

void GameSession::Load() {
  audio_.Stop(kMenuHoverSlot);
  audio_.Stop(kMenuMusicSlot);
  PlayFixed(kMenuClickSlot, names::kMenuClickSound, false);
  // `Read` also receives the present music path and values in `current`; an unreadable or missing
  // file is read as an empty document.
  gamedata::SavedGame current;
  current.music_path = music_path_;
  current.values = values_;
  const auto path = ReadablePath(names::kSavedGame);
  const gamedata::SavedGame loaded = gamedata::SavedGame::Read(
      path ? gamedata::IniDocument::Load(*path) : gamedata::IniDocument(), current);
  current_frame_ = loaded.frame;
  points_ = loaded.points;
  music_path_ = loaded.music_path;
  values_ = loaded.values;
  // A saved frame no longer in the list is refused with a message, and the menu music comes back.
  PresentFromMenu(PresentMode::kResume);
}

void GameSession::Exit() {
  audio_.Stop(kMenuHoverSlot);
  PlayFixed(kMenuClickSlot, names::kMenuClickSound, false);
  audio_.Stop(kMenuMusicSlot);
  // Only the flag changes; frame, points and values stay as they are.
  exited_ = true;
}

}  // namespace player
