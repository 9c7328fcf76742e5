#pragma once

#include <QByteArray>
#include <QImage>

#include <array>
#include <filesystem>
#include <memory>
#include <string_view>

#include "editor/commands/editor_command.h"
#include "gamedata/game_settings.h"

namespace editor {

class Installation;
class Project;

// The five interface sounds of a game, in the order the project settings
// show them.
enum class InterfaceSound { kMenuHover, kMenuClick, kMenuMusic, kDialogClick, kDialogHover };
inline constexpr std::array<InterfaceSound, 5> kInterfaceSounds = {
    InterfaceSound::kMenuHover, InterfaceSound::kMenuClick, InterfaceSound::kMenuMusic,
    InterfaceSound::kDialogClick, InterfaceSound::kDialogHover};

struct InterfaceSoundDesign {
  std::string_view file;  // in the game folder, in the format's spelling
  bool looped;            // the menu music plays in a loop, the others once
};
const InterfaceSoundDesign& DesignOf(InterfaceSound sound);

// The six pictures of the game menu: its background and its five items in
// menu order.
enum class MenuPicture { kBackground, kContinue, kNewGame, kSave, kLoad, kExit };
inline constexpr int kMenuItemPictures = 5;

struct MenuPictureDesign {
  std::string_view file;  // in the game folder, in the format's spelling
  int width;              // the size the picture manager proposes
  int height;
};
const MenuPictureDesign& DesignOf(MenuPicture picture);
// The item picture at a position of the menu (0: continue ... 4: exit).
MenuPicture MenuItemPicture(int item);

// The menu's pictures as stored, decoded; null where a file is missing or no
// picture.
struct MenuPictures {
  QImage background;
  std::array<QImage, kMenuItemPictures> items;  // menu order
};
MenuPictures LoadMenuPictures(const Project& project);

// Edits of the game as a whole, each one undoable command on the project.

// "Применить": the points display written to "Настройки.ini".
std::unique_ptr<EditorCommand> MakePointsDisplayEdit(const Project& project,
                                                     const gamedata::GameSettings& display);
// A sound file the author chose, copied over the game's sound whatever its
// format.
std::unique_ptr<EditorCommand> MakeSoundReplacementEdit(const Project& project,
                                                        InterfaceSound sound,
                                                        const std::filesystem::path& source);
// The empty placeholder put over the sound: the game plays nothing there.
std::unique_ptr<EditorCommand> MakeSoundRemovalEdit(const Project& project,
                                                    const Installation& installation,
                                                    InterfaceSound sound);
// A JPEG from the picture manager written as one of the menu's pictures.
std::unique_ptr<EditorCommand> MakeMenuPictureEdit(const Project& project, MenuPicture picture,
                                                   const QByteArray& jpeg);

}  // namespace editor
