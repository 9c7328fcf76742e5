/*
 * Runs a test of the game from the "Тест игры" menu action. TestRunGame stops with a message when
 * there are no frames, the player file is not an executable file, or the frame list cannot be
 * saved. Otherwise it records the main window's placement, closes the frame window, hides the
 * editor into the tray and starts the player through start_. If the start fails, the main window
 * is shown again. SetStarter replaces start_, whose default is a detached QProcess.
 */
#include "editor/shell/test_run_controller.h"

#include <QAction>
#include <QFileInfo>
#include <QProcess>

#include "editor/model/installation.h"
#include "editor/model/messages.h"
#include "editor/session/workspace.h"
#include "editor/shell/editor_main_window.h"
#include "editor/widgets/frame_window.h"
#include "editor/widgets/messenger.h"
#include "gamedata/game_folder.h"
#include "stage/qt_support.h"

namespace editor {

TestRunController::TestRunController(Workspace& workspace, EditorMainWindow& main_window,
                                     FrameWindow& frame_window, Messenger& messenger,
                                     QObject* parent)
    : QObject(parent),
      workspace_(workspace),
      main_window_(main_window),
      frame_window_(frame_window),
      messenger_(messenger),
      start_([](const QString& program, const QStringList& arguments, const QString& folder) {
        // startDetached returns whether the process started and does not wait for it to end.
        return QProcess::startDetached(program, arguments, folder);
      }) {
  connect(main_window_.menu().test_game, &QAction::triggered, this,
          &TestRunController::TestRunGame);
}

void TestRunController::TestRunGame() {
  // Both the no-project case and the empty-tree case show the same kNoFrames message.
  if (!workspace_.has_project() || workspace_.project().tree().empty()) {
    messenger_.ShowMessage(std::string(messages::kNoFrames));
    return;
  }
  // An empty installed_player_ selects the installation's own player path.
  const bool installed = !installed_player_.isEmpty();
  const QString player =
      installed ? installed_player_
                : stage::ToQString(workspace_.installation().Path(install_names::kPlayer));
  // The project folder is passed as the player's only argument and also as its working directory.
  const QString folder = stage::ToQString(workspace_.project().folder());
  // Nothing is hidden for a player that cannot start: the author must see why.
  const QFileInfo player_file(player);
  // A directory or a file without execute permission stops the run here, before anything is saved
  // or hidden.
  if (!player_file.isFile() || !player_file.isExecutable()) {
    messenger_.ShowMessage("Проигрыватель редактора «" + player.toStdString() +
                           "» не найден или не запускается: переустановите редактор.");
    return;
  }
  // If the save fails, its message is shown and the editor stays in view.
  if (const gamedata::Status saved = workspace_.SaveFrameList(); !saved.ok()) {
    messenger_.ShowMessage(saved.message());
    return;
  }
  (void)SaveWindowPlacement(workspace_.installation().preferences(), PlacedWindow::kMainWindow,
                            main_window_.placement());
  frame_window_.close();
  main_window_.HideIntoTray();
  // On a failed start the main window is restored and raised, but the frame window stays closed.
  if (!start_(player, {folder}, folder)) {
    main_window_.showNormal();
    main_window_.raise();
    messenger_.ShowMessage("Не удалось запустить проигрыватель «" + player.toStdString() + "».");
  }
}

}  // namespace editor
