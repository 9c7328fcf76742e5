/*
 * Builds undoable file commands for game-wide settings: the points display in the settings INI,
 * the interface sounds and the menu pictures. It also reads the menu pictures back for display.
 * Two tables, indexed by the enum values, give each sound's and each picture's file. Each edit is
 * a FileEditCommand whose lambda runs later, so the lambda holds copies of what it needs. Sound
 * and picture writes first make the file's folder.
 */
#include "editor/commands/game_settings_edits.h"

#include <system_error>

#include "editor/io/file_helpers.h"
#include "editor/model/installation.h"
#include "editor/model/project.h"
#include "gamedata/file_io.h"
#include "gamedata/game_folder.h"
#include "gamedata/ini_file.h"
#include "imaging/picture_file.h"

namespace editor {

namespace fs = std::filesystem;
namespace names = gamedata::names;
using gamedata::Status;

namespace {

// Entries follow InterfaceSound's order, since DesignOf indexes by the enum's value; only the menu
// music loops.
constexpr std::array<InterfaceSoundDesign, kInterfaceSounds.size()> kSoundDesigns = {{
    {names::kMenuHoverSound, false},
    {names::kMenuClickSound, false},
    {names::kMenuMusic, true},
    {names::kDialogClickSound, false},
    {names::kDialogHoverSound, false},
}};

// Indexed by MenuPicture: the background at 0, then the five items.
constexpr std::array<MenuPictureDesign, kMenuItemPictures + 1> kPictureDesigns = {{
    {names::kMenuBackground, 800, 600},
    {names::kMenuContinue, 177, 25},
    {names::kMenuNewGame, 177, 25},
    {names::kMenuSave, 177, 25},
    {names::kMenuLoad, 177, 25},
    {names::kMenuExit, 177, 25},
}};

// A game made before its sound or menu folder existed gets it with the file.
Status WithFolderOf(const fs::path& file) {
  return ForceFolderPath(file.parent_path());
}

std::unique_ptr<EditorCommand> FileEdit(const char* text, const fs::path& file,
                                        FileEditCommand::Edit edit) {
  return std::make_unique<FileEditCommand>(QString::fromUtf8(text), ChangeScope{false, true, {}},
                                           std::vector<fs::path>{file}, std::move(edit));
}

std::unique_ptr<EditorCommand> FileCopy(const char* text, const fs::path& source,
                                        const fs::path& destination) {
  // Source and destination are copied into the lambda, which runs only when the command executes,
  // by which time the caller's paths may be gone.
  return FileEdit(text, destination, [source, destination] {
    if (Status made = WithFolderOf(destination); !made.ok()) {
      return made;
    }
    return CopyFileKeepDate(source, destination);
  });
}

}  // namespace

const InterfaceSoundDesign& DesignOf(InterfaceSound sound) {
  return kSoundDesigns[static_cast<std::size_t>(sound)];
}

const MenuPictureDesign& DesignOf(MenuPicture picture) {
  return kPictureDesigns[static_cast<std::size_t>(picture)];
}

MenuPicture MenuItemPicture(int item) {
  // Skips the background at 0: item 0 gives kContinue (1), item 4 gives kExit (5).
  return static_cast<MenuPicture>(item + 1);
}

MenuPictures LoadMenuPictures(const Project& project) {
  const auto load = [&project](MenuPicture picture) {
    const fs::path path = project.Path(DesignOf(picture).file);
    // Only a positive size is decoded; a file of size 0, or one MediaFileSize reports below 0,
    // gives a null QImage.
    return gamedata::MediaFileSize(path) > 0 ? imaging::LoadPicture(path) : QImage();
  };
  MenuPictures pictures;
  pictures.background = load(MenuPicture::kBackground);
  for (int item = 0; item < kMenuItemPictures; ++item) {
    pictures.items[static_cast<std::size_t>(item)] = load(MenuItemPicture(item));
  }
  return pictures;
}

std::unique_ptr<EditorCommand> MakePointsDisplayEdit(const Project& project,
                                                     const gamedata::GameSettings& display) {
  const fs::path file = project.Path(names::kSettings);
  return FileEdit("Вывод очков", file, [file, display] {
    // A file that cannot be loaded for update is reported as unwritable; otherwise the points
    // display is written in and the whole file saved, even when nothing changed.
    auto ini = gamedata::IniDocument::LoadForUpdate(file);
    if (!ini) {
      return Status::Error(gamedata::UnableToWriteMessage(file));
    }
    display.WritePointsDisplay(*ini);
    return ini->Save(file);
  });
}

std::unique_ptr<EditorCommand> MakeSoundReplacementEdit(const Project& project,
                                                        InterfaceSound sound,
                                                        const fs::path& source) {
  // The author chose the file itself, wherever a link of theirs leads.
  std::error_code error;
  const fs::path chosen = fs::canonical(source, error);
  // If canonical fails, the path is used as given rather than refusing the edit.
  return FileCopy("Звук", error ? source : chosen, project.Path(DesignOf(sound).file));
}

std::unique_ptr<EditorCommand> MakeSoundRemovalEdit(const Project& project,
                                                    const Installation& installation,
                                                    InterfaceSound sound) {
  // Removal is a copy of the installation's placeholder over the sound, so the sound file stays in
  // place.
  return FileCopy("Звук удалён", installation.Path(install_names::kEmptyPlaceholder),
                  project.Path(DesignOf(sound).file));
}

std::unique_ptr<EditorCommand> MakeMenuPictureEdit(const Project& project, MenuPicture picture,
                                                   const QByteArray& jpeg) {
  const fs::path file = project.Path(DesignOf(picture).file);
  return FileEdit("Картинка меню", file, [file, bytes = jpeg.toStdString()] {
    if (Status made = WithFolderOf(file); !made.ok()) {
      return made;
    }
    return WriteWholeFile(file, bytes);
  });
}

}  // namespace editor
