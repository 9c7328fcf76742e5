#include "game_session.h"

#include <chrono>

#include "audio_slot.h"
#include "gamedata/frame_layout.h"
#include "gamedata/frame_record.h"
#include "gamedata/ini_file.h"
#include "gamedata/text_list.h"

namespace player {

namespace fs = std::filesystem;
namespace names = gamedata::names;

namespace {

std::uint32_t ClockSeed() {
  return static_cast<std::uint32_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

fs::path InFolder(const fs::path& folder, std::string_view name) {
  return gamedata::FindEntry(folder, name);
}

}  // namespace

GameSession::GameSession(gamedata::GameFolder folder, gamedata::AudioSink& audio,
                         MessageSink& messages, Options options)
    : folder_(std::move(folder)),
      audio_(audio),
      messages_(messages),
      options_(options),
      random_(options.random_seed.value_or(ClockSeed())) {}

std::optional<fs::path> GameSession::Resolve(std::string_view format_path) const {
  return folder_.Resolve(format_path);
}

void GameSession::PlayFixed(int slot, std::string_view format_path, bool loop) {
  if (const auto path = Resolve(format_path)) {
    audio_.Play(slot, *path, loop);
  }
}

void GameSession::StartUp() {
  frames_ = gamedata::FrameList::Load(folder_);
  if (frames_.empty()) {
    messages_.ShowInformation(std::string(messages::kNoFrameList));
  }
  points_ = 0;
  values_.fill({});
  settings_ = gamedata::GameSettings::Load(folder_);
  PlayFixed(kMenuMusicSlot, names::kMenuMusic, true);
}

std::string GameSession::points_text() const {
  return settings_.points_caption + " " + std::to_string(points_);
}

std::optional<fs::path> GameSession::CurrentFrameFolder() const {
  if (!frames_.Contains(current_frame_)) {
    return std::nullopt;
  }
  return folder_.FrameFolder(frames_.lines()[static_cast<std::size_t>(current_frame_)]);
}

void GameSession::ApplyVariableOperations(const std::vector<std::string>& names,
                                          const std::optional<fs::path>& frame_folder) {
  if (names.empty() || !frame_folder) {
    return;
  }
  const auto operations =
      gamedata::IniDocument::Load(InFolder(*frame_folder, names::kFrameVariables));
  for (std::size_t i = 0; i < names.size() && i < values_.size(); ++i) {
    const auto op = gamedata::VariableOperation::Read(operations, names[i]);
    gamedata::ApplyVariableOperation(values_, i, op.operation, op.operand, names,
                                     options_.decimal_separator);
  }
}

void GameSession::ChooseFrameMusic(PresentMode mode, const std::optional<fs::path>& frame_folder) {
  if (mode == PresentMode::kResume) {
    audio_.Stop(kFrameMusicSlot);
    // A saved game's path that would lead out of the game folder is not opened.
    if (const auto path = music_path_.empty() ? std::nullopt : Resolve(music_path_)) {
      audio_.Play(kFrameMusicSlot, *path, true);
    }
    return;
  }
  if (!frame_folder) {
    return;
  }
  const fs::path music = InFolder(*frame_folder, names::kFrameMusic);
  if (gamedata::MediaFileSize(music) > 0) {
    audio_.Stop(kFrameMusicSlot);
    audio_.Play(kFrameMusicSlot, music, true);
    music_path_ =
        gamedata::FrameFolderPath(frames_.lines()[static_cast<std::size_t>(current_frame_)]) +
        "\\" + std::string(names::kFrameMusic);
  }
}

void GameSession::BuildObjects(const fs::path& frame_folder) {
  gamedata::LoadSceneObjects(frame_folder, [&](const gamedata::SceneObject& object) {
    ObjectView shown{object, {}};
    if (object.kind == gamedata::ObjectKind::kImage) {
      shown.picture = InFolder(frame_folder, gamedata::ObjectPictureFileName(object.number));
      if (gamedata::MediaFileSize(shown.picture) < 0) {
        return;  // not shown, though its number is used up
      }
    }
    view_.objects.push_back(std::move(shown));
  });
}

bool GameSession::PresentFrame(PresentMode mode) {
  const int frame = mode == PresentMode::kNewGame ? 0 : current_frame_;
  if (!frames_.Contains(frame)) {
    messages_.ShowInformation(std::string(messages::kNoSuchFrame));
    return false;
  }

  audio_.Stop(kMenuHoverSlot);
  audio_.Stop(kMenuMusicSlot);
  audio_.Stop(kMenuClickSlot);
  if (mode == PresentMode::kNewGame) {
    current_frame_ = 0;
    points_ = 0;
  }
  const std::optional<fs::path> frame_folder = CurrentFrameFolder();
  const std::vector<std::string> names = gamedata::LoadVariableNames(folder_);
  ApplyVariableOperations(names, frame_folder);

  const auto record =
      frame_folder ? gamedata::DialogRecord::Load(InFolder(*frame_folder, names::kDialogRecord))
                   : gamedata::DialogRecord();
  ChooseFrameMusic(mode, frame_folder);
  audio_.Stop(kFrameSoundSlot);
  if (frame_folder) {
    audio_.Play(kFrameSoundSlot, InFolder(*frame_folder, names::kFrameSound), false);
  }

  FrameView view;
  view.frame = current_frame_;
  if (record.shows_background() && frame_folder) {
    view.background_picture = InFolder(*frame_folder, names::kBackgroundPicture);
  }
  view.dialog_visible = record.shows_dialog();
  if (record.shows_dialog() && frame_folder) {
    view.dialog_picture = InFolder(*frame_folder, names::kDialogPicture);
  }
  audio_.Stop(kMenuClickSlot);

  gamedata::TextLayoutRules rules;
  rules.variable_names = &names;
  rules.values = &values_;
  view.texts = gamedata::LayOutFrameTexts(record, rules);
  view.text_colour = record.text_colour;
  view.highlight_colour = record.highlight_colour;
  view.background_text_colour = record.background_text_colour;
  view.background_colour = record.background_colour;

  if (mode != PresentMode::kResume) {
    points_ = gamedata::ApplyPointsRule(points_, record.points_rule);
  }
  // A stored action that names no frame draws from the random list.
  for (std::size_t i = 0; i < answer_actions_.size(); ++i) {
    answer_actions_[i] = gamedata::NormalizeFrameAction(record.answer_actions[i], frames_.size());
  }
  dialog_action_ = gamedata::NormalizeFrameAction(record.dialog_action, frames_.size());

  view_ = std::move(view);
  if (frame_folder) {
    BuildObjects(*frame_folder);
  }
  ++presentation_count_;
  screen_ = Screen::kFrame;
  return true;
}

std::optional<fs::path> GameSession::RandomList(const std::string& file_name) const {
  const auto frame_folder = CurrentFrameFolder();
  if (!frame_folder) {
    return std::nullopt;
  }
  fs::path list = InFolder(*frame_folder, file_name);
  return gamedata::MediaFileSize(list) >= 0 ? std::optional<fs::path>(list) : std::nullopt;
}

bool GameSession::ChooseRandomFrame(const std::optional<fs::path>& list) {
  if (!list) {
    return false;
  }
  const auto lines = gamedata::ReadTextList(*list);
  if (!lines || lines->empty()) {
    return false;
  }
  std::uniform_int_distribution<std::size_t> draw(0, lines->size() - 1);
  const std::string& drawn = (*lines)[draw(random_)];
  // A name that names no frame leaves the current frame, which is then
  // presented again.
  if (const auto index = frames_.FindByName(drawn)) {
    current_frame_ = *index;
  }
  return true;
}

void GameSession::GoToFrame() {
  audio_.Stop(kDialogClickSlot);
  PlayFixed(kDialogClickSlot, names::kDialogClickSound, false);
  PresentFrame(PresentMode::kTransition);
}

void GameSession::PresentFromMenu(PresentMode mode) {
  if (!PresentFrame(mode) && screen_ == Screen::kMenu) {
    PlayFixed(kMenuMusicSlot, names::kMenuMusic, true);
  }
}

void GameSession::ClickAnswer(int answer) {
  if (answer < 1 || answer > 4 || screen_ != Screen::kFrame) {
    return;
  }
  const std::int32_t action = answer_actions_[static_cast<std::size_t>(answer - 1)];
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
  if (const auto list = RandomList(gamedata::RandomListFileName(gamedata::kDialogRandomTarget))) {
    if (ChooseRandomFrame(list)) {
      GoToFrame();
    }
    return;
  }
  if (current_frame_ + 1 < frames_.size()) {
    ++current_frame_;
    GoToFrame();
    return;
  }
  messages_.ShowInformation(std::string(messages::kFramesEnded));
}

void GameSession::PressObject(gamedata::ObjectKind kind, int number) {
  const auto frame_folder = CurrentFrameFolder();
  if (!frame_folder || screen_ != Screen::kFrame) {
    return;
  }
  const std::int32_t action = gamedata::ReadSceneObject(*frame_folder, kind, number).action;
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
  const auto path = Resolve(names::kSavedGame);
  const gamedata::Status status = save.Write(*path);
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
  gamedata::SavedGame current;
  current.music_path = music_path_;
  current.values = values_;
  const gamedata::SavedGame loaded =
      gamedata::SavedGame::Read(*Resolve(names::kSavedGame), current);
  current_frame_ = loaded.frame;
  points_ = loaded.points;
  music_path_ = loaded.music_path;
  values_ = loaded.values;
  PresentFromMenu(PresentMode::kResume);
}

void GameSession::Exit() {
  audio_.Stop(kMenuHoverSlot);
  PlayFixed(kMenuClickSlot, names::kMenuClickSound, false);
  audio_.Stop(kMenuMusicSlot);
  exited_ = true;
}

}  // namespace player
