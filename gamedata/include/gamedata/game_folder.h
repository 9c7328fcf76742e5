#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/text_list.h"

namespace gamedata {

// Fixed names of a game folder, in the format's own spelling: relative paths
// use "\" and are mapped to the host by GameFolder::Resolve.
namespace names {
inline constexpr std::string_view kFrameList = "Кадры.txt";
inline constexpr std::string_view kFramesFolder = "Кадры";
inline constexpr std::string_view kVariableList = "Переменные.txt";
inline constexpr std::string_view kSettings = "Настройки.ini";
inline constexpr std::string_view kSavedGame = "игра.ini";

inline constexpr std::string_view kMenuBackground = "меню\\фон.jpg";
inline constexpr std::string_view kMenuNewGame = "меню\\новая игра.jpg";
inline constexpr std::string_view kMenuContinue = "меню\\продолжить.jpg";
inline constexpr std::string_view kMenuSave = "меню\\сохранить.jpg";
inline constexpr std::string_view kMenuLoad = "меню\\загрузить.jpg";
inline constexpr std::string_view kMenuExit = "меню\\выход.jpg";

inline constexpr std::string_view kMenuMusic = "звуки\\фон.mp3";
inline constexpr std::string_view kMenuHoverSound = "звуки\\выбор меню.mp3";
inline constexpr std::string_view kMenuClickSound = "звуки\\нажатие меню.mp3";
inline constexpr std::string_view kDialogHoverSound = "звуки\\выбор диалога.mp3";
inline constexpr std::string_view kDialogClickSound = "звуки\\нажатие диалога.mp3";

inline constexpr std::string_view kPlayerExecutable = "Запуск игры.exe";
inline constexpr std::string_view kDebugExecutable = "Отладка.exe";
// The player's option that names the game folder to play, followed by the
// folder, for the editor's test run; without it the player plays the folder
// it stands in.
inline constexpr std::string_view kGameFolderOption = "--game";

// Files of one frame folder.
inline constexpr std::string_view kDialogRecord = "диалог.ini";
inline constexpr std::string_view kBackgroundPicture = "фон.jpg";
inline constexpr std::string_view kDialogPicture = "диалог.jpg";
inline constexpr std::string_view kFrameMusic = "фон.mp3";
inline constexpr std::string_view kFrameSound = "звук.mp3";
inline constexpr std::string_view kFrameVariables = "переменные.ini";
}  // namespace names

// A name that can stand as one path component without reaching anywhere
// else: not empty, not "." or "..", without "/", "\" or NUL.
bool IsPlainPathComponent(std::string_view name);

// `FrameName`: a frame-list line without its TAB characters.
std::string FrameName(std::string_view line);
// `FrameFolderPath`: "Кадры\" + FrameName(line), in the format's spelling.
std::string FrameFolderPath(std::string_view line);
// `FindFrameByName`: index of the last line whose FrameName equals
// FrameName(name), compared byte for byte.
std::optional<int> FindFrameByName(const std::vector<std::string>& lines, std::string_view name);
// `MediaFileSize`: size in bytes, or -1 when no such file exists.
std::int64_t MediaFileSize(const std::filesystem::path& path);

// Finds `name` in `directory` under its exact spelling or, failing that,
// without regard to letter case; the exact spelling when neither exists.
std::filesystem::path FindEntry(const std::filesystem::path& directory, std::string_view name);

// The directory of one game.
class GameFolder {
 public:
  explicit GameFolder(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // `path` when it names a regular file that the game may read; nothing when
  // it is missing, a FIFO, socket, device or folder, or when a symbolic link
  // on the way leads out of the game folder. A game is a folder anyone can
  // send, so it reads nothing but its own files and never waits on one.
  std::optional<std::filesystem::path> Readable(const std::filesystem::path& path) const;
  // Whether `directory`, every link on the way resolved, lies inside the game
  // folder: then a regular file in it (no link) may be read as it is.
  bool HoldsFolder(const std::filesystem::path& directory) const;

  // Host path of a relative path in the format's spelling, such as
  // "меню\фон.jpg" or "Кадры\Глава\фон.mp3". Nothing for a path that is
  // absolute or would leave the game folder.
  std::optional<std::filesystem::path> Resolve(std::string_view format_path) const;

  // Host folder of the frame on a frame-list line; nothing when its name is
  // not one plain path component, so nothing outside the game is touched.
  std::optional<std::filesystem::path> FrameFolder(std::string_view frame_line) const;

 private:
  std::filesystem::path root_;
  std::string real_root_;  // with every link resolved, for Readable
};

// `FrameList`: "Кадры.txt", one frame per line in tree pre-order, TABs kept.
class FrameList {
 public:
  FrameList() = default;
  explicit FrameList(const std::vector<std::string>& lines) : lines_(lines) {}
  explicit FrameList(TextLines lines) : lines_(std::move(lines)) {}

  // A missing or 0-byte "Кадры.txt" loads as an empty list, and so does one
  // that the game may not read (GameFolder::Readable, ReadFileBytes).
  static FrameList Load(const GameFolder& folder);

  // Every line, copied out.
  std::vector<std::string> lines() const { return lines_.ToVector(); }
  std::string_view Line(int index) const { return lines_[static_cast<std::size_t>(index)]; }
  int size() const { return static_cast<int>(lines_.size()); }
  bool empty() const { return lines_.empty(); }
  bool Contains(int index) const { return index >= 0 && index < size(); }
  std::string Name(int index) const { return FrameName(Line(index)); }
  std::optional<int> FindByName(std::string_view name) const;

 private:
  TextLines lines_;
};

// True when "Кадры.txt" is missing, 0 bytes, or not readable by the game:
// the game has no frame list.
bool FrameListMissing(const GameFolder& folder);

}  // namespace gamedata
