// The player: runs the game in the folder that holds its own executable.
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <memory>

#include "gamedata/audio_output.h"
#include "gamedata/game_folder.h"
#include "player/core/debug_mode.h"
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
// program ends as soon as its first window has been painted.
class QuitAfterFirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool quitting_ = false;
};

// The folder the player stands in, or the one the editor's test run names,
// so that the test run plays the project with the editor's own player.
std::filesystem::path GameFolderToPlay(const QString& executable) {
  const QStringList arguments = QCoreApplication::arguments();
  const auto option =
      arguments.indexOf(stage::ToQString(std::string(gamedata::names::kGameFolderOption)));
  const QString folder = option > 0 && option + 1 < arguments.size()
                             ? QFileInfo(arguments[option + 1]).absoluteFilePath()
                             : QFileInfo(executable).absolutePath();
  return stage::ToUtf8(folder);
}

}  // namespace

int main(int argc, char* argv[]) {
  player::KeepPictureMemoryForReuse();
  player::GuardedApplication app(argc, argv);
  // No application display name: Qt would append it to every window title,
  // and the menu's caption is "Меню игры" alone.
  stage::InstallFontFallbacks();

  const QString executable = QCoreApplication::applicationFilePath();
  const std::filesystem::path game_folder = GameFolderToPlay(executable);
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
