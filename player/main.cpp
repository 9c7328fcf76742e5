// The player: runs the game in the folder that holds its own executable.
#include <QApplication>
#include <QDir>
#include <QLocale>

#include "debug_mode.h"
#include "gamedata/audio_output.h"
#include "picture_memory.h"
#include "player_application.h"
#include "qt_support.h"

int main(int argc, char* argv[]) {
  player::KeepPictureMemoryForReuse();
  QApplication app(argc, argv);
  // No application display name: Qt would append it to every window title,
  // and the menu's caption is "Меню игры" alone.
  stage::InstallFontFallbacks();

  const QString executable = QCoreApplication::applicationFilePath();
  const std::filesystem::path game_folder = QFileInfo(executable).absolutePath().toStdString();
  // Relative paths of the format are taken from the game folder.
  QDir::setCurrent(QString::fromStdString(game_folder.string()));

  gamedata::AudioOutput audio;
  player::PlayerApplication::Config config{
      gamedata::GameFolder(game_folder),
      player::IsDebugExecutablePath(executable.toStdString()),
      {},
  };
  const QString separator = QLocale::system().decimalPoint();
  config.options.decimal_separator = separator.size() == 1 && separator[0].unicode() < 128
                                         ? static_cast<char>(separator[0].unicode())
                                         : ',';
  player::PlayerApplication player_app(std::move(config), audio);
  QObject::connect(&player_app, &player::PlayerApplication::finished, &app, &QApplication::quit,
                   Qt::QueuedConnection);
  player_app.Start();
  return QApplication::exec();
}
