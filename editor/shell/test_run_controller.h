#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace editor {

class EditorMainWindow;
class FrameWindow;
class Messenger;
class Workspace;

// "Тест игры" (`TestRunGame`): saves the frame list, steps the editor aside
// into the tray and starts the installation's player (for an editor
// installed system-wide, the installed one) on the project's game folder.
// That is the player a build ships, so the test run plays the game as the
// built one will be played, whatever older "Запуск игры.exe" an imported
// project carries. The editor does not wait for the player.
class TestRunController : public QObject {
  Q_OBJECT

 public:
  // Starts `program` with `arguments` and `folder` as working directory,
  // without waiting; whether it started.
  using Starter = std::function<bool(const QString& program, const QStringList& arguments,
                                     const QString& folder)>;

  TestRunController(Workspace& workspace, EditorMainWindow& main_window, FrameWindow& frame_window,
                    Messenger& messenger, QObject* parent = nullptr);

  void TestRunGame();
  void SetStarter(Starter starter) { start_ = std::move(starter); }
  // Test runs play the project's game folder with `player`, the player
  // installed with the editor: a project's own copy may be an older
  // version's, and the installed one never loads libraries from a
  // project's "lib" folder.
  void UseInstalledPlayer(QString player) { installed_player_ = std::move(player); }

 private:
  Workspace& workspace_;
  EditorMainWindow& main_window_;
  FrameWindow& frame_window_;
  Messenger& messenger_;
  Starter start_;
  QString installed_player_;  // empty: the project's own player
};

}  // namespace editor
