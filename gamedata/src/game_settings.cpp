/*
 * Reads the game's display settings and its list of variable names from the game folder, and
 * writes and reads saved games as INI files. Settings come from a file resolved and checked inside
 * the folder. When that file is absent, an empty document is read, so every setting keeps its
 * default. A saved game stores the frame, the points, the music path and each variable value under
 * its index.
 */
#include "gamedata/game_settings.h"

#include <limits>

#include "gamedata/file_io.h"
#include "gamedata/game_folder.h"
#include "gamedata/ini_file.h"
#include "gamedata/text_list.h"

namespace gamedata {
namespace {

// Section and key names as they appear in the settings and saved-game files; changing any of them
// stops existing files from being read.
constexpr std::string_view kOutputSection = "вывод";
constexpr std::string_view kColourSection = "цвет";
constexpr std::string_view kCaptionKey = "очкитекст";
constexpr std::string_view kColourKey = "очкицвет";
constexpr std::string_view kInMenuKey = "выводочки";
constexpr std::string_view kInFramesKey = "выводочки1";
constexpr std::string_view kBackgroundKey = "цвет фона";
constexpr std::string_view kGameSection = "игра";
constexpr std::string_view kVariablesSection = "Переменные";
constexpr std::string_view kFrameKey = "сохранение";
constexpr std::string_view kPointsKey = "репа";
constexpr std::string_view kMusicKey = "фоновая мелодия";

}  // namespace

GameSettings GameSettings::Load(const GameFolder& folder) {
  const auto path = folder.Resolve(names::kSettings);
  const auto readable = path ? folder.Readable(*path) : std::nullopt;
  // A settings file that is absent, unreadable or outside the folder gives an empty document, so
  // each setting falls back to its default.
  return Read(readable ? IniDocument::Load(*readable) : IniDocument());
}

GameSettings GameSettings::Read(const IniDocument& ini) {
  GameSettings settings;
  settings.points_caption = ini.ReadString(kOutputSection, kCaptionKey, settings.points_caption);
  settings.points_colour = ini.ReadInt(kOutputSection, kColourKey, settings.points_colour);
  // Only the value 1 turns a display on; 0, 2 or any other number turns it off, and an absent key
  // counts as on.
  settings.points_in_menu = ini.ReadInt(kOutputSection, kInMenuKey, 1) == 1;
  settings.points_in_frames = ini.ReadInt(kOutputSection, kInFramesKey, 1) == 1;
  settings.background_colour =
      ini.ReadInt(kColourSection, kBackgroundKey, settings.background_colour);
  return settings;
}

void GameSettings::WritePointsDisplay(IniDocument& ini) const {
  ini.WriteString(kOutputSection, kCaptionKey, points_caption);
  ini.WriteInt(kOutputSection, kColourKey, points_colour);
  // Written as 1 or 0, so Read gets back the same flag.
  ini.WriteInt(kOutputSection, kInMenuKey, points_in_menu ? 1 : 0);
  ini.WriteInt(kOutputSection, kInFramesKey, points_in_frames ? 1 : 0);
}

std::vector<std::string> LoadVariableNames(const GameFolder& folder) {
  return LoadVariableNames(folder, std::numeric_limits<std::size_t>::max());
}

// Reads at most max_count lines; a list that is absent or unreadable gives an empty vector.
std::vector<std::string> LoadVariableNames(const GameFolder& folder, std::size_t max_count) {
  const auto path = folder.Resolve(names::kVariableList);
  const auto readable = path ? folder.Readable(*path) : std::nullopt;
  const auto lines = readable ? TextLines::Read(*readable) : std::nullopt;
  std::vector<std::string> names;
  for (std::size_t i = 0; lines && i < lines->size() && i < max_count; ++i) {
    names.emplace_back((*lines)[i]);
  }
  return names;
}

Status SavedGame::Write(const std::filesystem::path& path) const {
  auto ini = IniDocument::LoadForUpdate(path);
  if (!ini) {
    return Status::Error(UnableToWriteMessage(path));
  }
  return Write(path, std::move(*ini));
}

Status SavedGame::Write(const std::filesystem::path& path, IniDocument ini) const {
  // Stale temporary copies beside the file are removed before the new save is written.
  RemoveLeftoverTemporaries(path);
  ini.WriteInt(kGameSection, kFrameKey, frame);
  ini.WriteInt(kGameSection, kPointsKey, points);
  ini.WriteString(kGameSection, kMusicKey, music_path);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Each value is keyed by its zero-based index, so values[0] is stored under "0".
    ini.WriteString(kVariablesSection, std::to_string(i), values[i]);
  }
  return ini.Save(path);
}

SavedGame SavedGame::Read(const std::filesystem::path& path, const SavedGame& current) {
  return Read(IniDocument::Load(path), current);
}

SavedGame SavedGame::Read(const IniDocument& ini, const SavedGame& current) {
  SavedGame saved;
  // An absent frame reads as 1 and absent points as 0. The music path and each variable fall back
  // to the values in current, so a save without them keeps the present ones.
  saved.frame = ini.ReadInt(kGameSection, kFrameKey, 1);
  saved.points = ini.ReadInt(kGameSection, kPointsKey, 0);
  saved.music_path = ini.ReadString(kGameSection, kMusicKey, current.music_path);
  for (std::size_t i = 0; i < saved.values.size(); ++i) {
    saved.values[i] = ini.ReadString(kVariablesSection, std::to_string(i), current.values[i]);
  }
  return saved;
}

}  // namespace gamedata
