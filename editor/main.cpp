// The editor: builds games as folders of frames, in the installation beside
// its executable (or in the user's data folder when that one is read-only).
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTranslator>

#include <optional>

#include "editor/model/installation.h"
#include "editor/model/system_install.h"
#include "editor/session/workspace.h"
#include "editor/shell/editor_application.h"
#include "editor/shell/editor_main_window.h"
#include "editor/shell/test_run_controller.h"
#include "gamedata/audio_output.h"
#include "stage/qt_support.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("razvilka-editor"));
  QApplication::setQuitOnLastWindowClosed(false);
  stage::InstallFontFallbacks();
  // The desktop's own dialogs (files, colours, fonts) speak Russian like the
  // rest of the editor, where the system has Qt's translations.
  QTranslator qt_texts;
  if (qt_texts.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qt_texts);
  }

  const std::filesystem::path executable_folder =
      QFileInfo(QCoreApplication::applicationFilePath()).absolutePath().toStdString();
  const std::filesystem::path user_folder =
      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
  const std::optional<editor::SystemInstall> system_install =
      editor::FindSystemInstall(executable_folder);
  // A system-wide install is shared and never written, not even by root.
  const std::filesystem::path shipped =
      system_install ? system_install->data_folder : executable_folder;
  const editor::Installation installation =
      system_install ? editor::Installation::Locate(shipped, user_folder, false)
                     : editor::Installation::Locate(shipped, user_folder);
  gamedata::Status followed = installation.FollowShipped(shipped);
  if (followed.ok() && system_install) {
    followed = editor::ProvideInstalledPlayer(installation, system_install->player);
  }
  editor::Workspace workspace(installation);

  gamedata::AudioOutput audio;
  editor::EditorApplication editor_app(workspace, audio);
  QObject::connect(&editor_app, &editor::EditorApplication::finished, &app, &QApplication::quit,
                   Qt::QueuedConnection);
  if (system_install) {
    editor_app.test_run_controller().UseInstalledPlayer(
        QString::fromStdString(system_install->player.string()));
  }
  editor_app.Start();
  if (!followed.ok()) {
    QMessageBox::warning(&editor_app.main_window(), QStringLiteral("Конструктор"),
                         QString::fromStdString(followed.message()));
  }
  return QApplication::exec();
}
