#include "editor/build/launcher.h"

namespace editor {

std::string LauncherScript() {
  return "#!/bin/sh\n"
         "# Starts the game in this folder with the libraries and plugins beside it.\n"
         "cd \"$(dirname \"$0\")\" || exit 1\n"
         "unset QT_PLUGIN_PATH QT_QPA_PLATFORM_PLUGIN_PATH QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE\n"
         "export QT_QPA_PLATFORM=xcb\n"
         "exec \"./Запуск игры.exe\" \"$@\"\n";
}

std::string LauncherEntry(std::string_view game_name) {
  // %k is this file's own path: the script lies beside it. The quoting is
  // the desktop entry's: backslashes doubled for the file, then escaped
  // quotes and dollars for the command line.
  return "[Desktop Entry]\nType=Application\nName=" + std::string(game_name) +
         "\nComment=Текстовая игра\n" +
         R"(Exec=sh -c "exec \\"\\$(dirname \\"\\$1\\")/Запуск игры.sh\\"" sh %k)" +
         "\nTerminal=false\nCategories=Game;\n";
}

std::string QtConf() {
  return "[Paths]\nPrefix=.\nPlugins=plugins\n";
}

}  // namespace editor
