#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/status.h"

namespace editor {

// Fixed names of an editor installation, in the format's spelling.
namespace install_names {
inline constexpr std::string_view kProjectList = "Проекты.txt";
inline constexpr std::string_view kGamesFolder = "Игры";
inline constexpr std::string_view kSystemFolder = "Системная";
inline constexpr std::string_view kPicturesFolder = "Изображения";
inline constexpr std::string_view kHelpFolder = "Справка";

inline constexpr std::string_view kEmptyPlaceholder = "Системная\\0.txt";
inline constexpr std::string_view kDialogTemplate = "Системная\\диалог.ini";
inline constexpr std::string_view kPlayer = "Системная\\исполнительный.exe";
inline constexpr std::string_view kPreferences = "Системная\\настройки.ini";
inline constexpr std::string_view kBackgroundPicture = "Изображения\\фон.jpg";
inline constexpr std::string_view kDialogPicture = "Изображения\\диалог.jpg";
inline constexpr std::string_view kNewGamePicture = "Изображения\\новая игра.jpg";
inline constexpr std::string_view kContinuePicture = "Изображения\\продолжить.jpg";
inline constexpr std::string_view kSavePicture = "Изображения\\сохранить.jpg";
inline constexpr std::string_view kLoadPicture = "Изображения\\загрузить.jpg";
inline constexpr std::string_view kExitPicture = "Изображения\\выход.jpg";
inline constexpr std::string_view kHelpPage = "Справка\\index.html";
// Where deleted frames wait, outside every game, until the editor ends, so
// that undoing a deletion can bring them back.
inline constexpr std::string_view kKeptAsideFolder = "Системная\\Удалённые кадры";
}  // namespace install_names

// A file that a new project or frame receives from the installation.
struct TemplateCopy {
  std::string_view source;       // in the installation, in the format's spelling
  std::string_view destination;  // in the new folder
};

// `EditorDir`: the folder of an editor installation, holding its templates,
// its preferences, the project list and the projects' game folders.
class Installation {
 public:
  explicit Installation(std::filesystem::path root) : root_(std::move(root)) {}

  // The installation beside the executable when that folder can be written;
  // otherwise the user's own copy in `user_folder` (see FollowShipped).
  static Installation Locate(const std::filesystem::path& executable_folder,
                             const std::filesystem::path& user_folder);
  // The same, told whether the executable's folder can be written.
  static Installation Locate(const std::filesystem::path& executable_folder,
                             const std::filesystem::path& user_folder,
                             bool executable_folder_writable);

  // A user's own copy follows the installation shipped in `shipped_folder`:
  // made from it at the first start, its templates refreshed at every later
  // start (projects, list and preferences stay). An installation used in
  // place has nothing to follow.
  gamedata::Status FollowShipped(const std::filesystem::path& shipped_folder) const;

  const std::filesystem::path& root() const { return root_; }

  // Host path of a path in the format's spelling, found without regard to
  // letter case where the exact spelling is missing.
  std::filesystem::path Path(std::string_view format_path) const;

  std::filesystem::path project_list() const { return Path(install_names::kProjectList); }
  std::filesystem::path games_folder() const { return Path(install_names::kGamesFolder); }
  std::filesystem::path preferences() const { return Path(install_names::kPreferences); }
  std::filesystem::path help_page() const { return Path(install_names::kHelpPage); }
  std::filesystem::path kept_aside_folder() const { return Path(install_names::kKeptAsideFolder); }
  // The game folder of a project; nothing for a name that is not one plain
  // folder name, so no name can lead out of "Игры".
  std::optional<std::filesystem::path> GameFolder(std::string_view project_name) const;

 private:
  std::filesystem::path root_;
};

// Whether a folder accepts new files (tries one).
bool FolderIsWritable(const std::filesystem::path& folder);

}  // namespace editor
