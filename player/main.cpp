// The player: runs the game in the folder that holds its own executable, or
// the one folder named on its command line.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <vector>

#include "gamedata/audio_output.h"
#include "gamedata/game_folder.h"
#include "player/core/debug_mode.h"
#include "player/core/game_folder_choice.h"
#include "player/ui/guarded_application.h"
#include "player/ui/picture_memory.h"
#include "player/ui/player_application.h"
#include "stage/qt_support.h"

namespace {

int StartUpFailed(std::string_view reason) {
  QMessageBox::critical(nullptr, QStringLiteral("Проигрыватель"),
                        stage::ToQString(player::messages::StartUpFailed(reason)));
  return 1;
}

// For the start-up benchmark: with RAZVILKA_QUIT_AFTER_FIRST_PAINT set, the
// program says "painted" on its standard output as soon as a window on the
// screen has been painted, and ends.
class QuitAfterFirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !quitting_ && OnScreen(watched)) {
      quitting_ = true;
      std::puts("painted");
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static bool OnScreen(QObject* object) {
    const auto* widget = qobject_cast<QWidget*>(object);
    const QWindow* window = widget != nullptr ? widget->window()->windowHandle() : nullptr;
    return window != nullptr && window->isExposed();
  }

  bool quitting_ = false;
};

// The game folder the command line names or, for the installed player
// started without one, the one the user chooses; empty when there is none.
gamedata::Result<std::filesystem::path> GameFolderToPlay(const QString& executable) {
  std::vector<std::string> arguments;
  for (const QString& argument : QCoreApplication::arguments().mid(1)) {
    arguments.push_back(argument.toStdString());
  }
  gamedata::Result<player::GameFolderChoice> choice =
      player::ChooseGameFolder(arguments, executable.toStdString());
  if (!choice || !choice->ask) {
    return choice ? choice->folder : gamedata::Result<std::filesystem::path>(choice.status());
  }
  return std::filesystem::path(
      QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Папка игры"), QDir::homePath())
          .toStdString());
}

}  // namespace

int main(int argc, char* argv[]) {
  player::KeepPictureMemoryForReuse();
  player::GuardedApplication app(argc, argv);
  // No application display name: Qt would append it to every window title,
  // and the menu's caption is "Меню игры" alone.
  stage::InstallFontFallbacks();

  const QString executable = QCoreApplication::applicationFilePath();
  const gamedata::Result<std::filesystem::path> chosen = GameFolderToPlay(executable);
  if (!chosen) {
    std::fprintf(stderr, "%s\n", chosen.message().c_str());
    QMessageBox::critical(nullptr, QStringLiteral("Проигрыватель"),
                          QString::fromStdString(chosen.message()));
    return 2;
  }
  if (chosen->empty()) {
    return 0;
  }
  const std::filesystem::path& game_folder = *chosen;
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
  std::unique_ptr<player::PlayerApplication> player_app;
  try {
    player_app = std::make_unique<player::PlayerApplication>(std::move(config), audio);
  } catch (const std::bad_alloc&) {
    return StartUpFailed(player::messages::kOutOfMemory);
  } catch (const std::exception& error) {
    return StartUpFailed(std::string(player::messages::kInternalError) + " (" + error.what() + ")");
  }
  app.SetFailureHandler(
      [&player_app](const std::string& reason) { player_app->ReportFailure(reason); });
  QObject::connect(player_app.get(), &player::PlayerApplication::finished, &app,
                   &QApplication::quit, Qt::QueuedConnection);
  QuitAfterFirstPaint quit_after_first_paint;
  if (qEnvironmentVariableIsSet("RAZVILKA_QUIT_AFTER_FIRST_PAINT")) {
    app.installEventFilter(&quit_after_first_paint);
  }
  player_app->Start();
  return QApplication::exec();
}
