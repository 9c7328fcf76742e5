#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "editor/build/web_build.h"
#include "gamedata/status.h"

class QTemporaryDir;
class QThread;

namespace editor {

class BuildExeWindow;
class Dialogs;
class EditorMainWindow;
class Messenger;
class Workspace;

// "Создать (*.exe) игры": opens the BuildExeWindow, runs `BuildGame` (or,
// "для браузера", `BuildWebGame`) on a worker thread while the window shows
// its progress, and opens the built game's folder when it is done, or tells
// why it is not. "Тест в браузере" builds the project for the browser into a
// temporary folder and opens its page in the default browser.
// What the author is told when no file manager opens the built game.
QString BuiltGameMessage(const std::filesystem::path& target);

class GameBuildController : public QObject {
  Q_OBJECT

 public:
  // Opens a folder on the desktop; whether something opened it.
  using Opener = std::function<bool(const QString& folder)>;

  GameBuildController(Workspace& workspace, EditorMainWindow& main_window, BuildExeWindow& window,
                      Messenger& messenger, Dialogs& dialogs, QObject* parent = nullptr);
  // A build still running is stopped and waited for.
  ~GameBuildController() override;

  void OpenWindow();
  // `BuildGame` into the target as the author typed it.
  void BuildGame(const QString& typed_target);
  void TestInBrowser();
  void CancelBuild() { cancel_ = true; }
  bool running() const { return worker_ != nullptr; }
  void SetOpener(Opener opener) { open_ = std::move(opener); }

 signals:
  void buildFinished(bool succeeded);

 private:
  void OnFinished();
  WebBuildSource WebSource() const;
  // Runs `build` on the worker; `opened` is opened when it succeeds.
  void RunBuild(const std::filesystem::path& opened, std::function<gamedata::Status()> build);

  Workspace& workspace_;
  BuildExeWindow& window_;
  Messenger& messenger_;
  Dialogs& dialogs_;
  Opener open_;
  std::unique_ptr<QThread> worker_;
  std::atomic<bool> cancel_{false};
  gamedata::Status result_ = gamedata::Status::Ok();
  std::filesystem::path opened_;
  bool in_browser_ = false;  // a "Тест в браузере" build
  std::unique_ptr<QTemporaryDir> browser_test_;
  QString typed_target_;
  std::chrono::steady_clock::time_point last_report_;
};

}  // namespace editor
