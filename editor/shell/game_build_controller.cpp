/*
 * Builds the open project into a playable folder: a desktop build, a web build, or a web build in
 * a temporary folder for a browser test. RunBuild runs the chosen build on a worker thread that
 * stores its Status in result_. A queued connection then brings OnFinished back to the
 * controller's thread, which joins the worker and either opens the result or shows the error. Each
 * entry point returns early while a build is running, and the destructor sets cancel_ and waits
 * for the worker. Desktop progress reaches the window at most once per interval, apart from the
 * final report.
 */
#include "editor/shell/game_build_controller.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include "editor/build/game_build.h"
#include "editor/build/player_runtime.h"
#include "editor/build/web_build.h"
#include "editor/model/messages.h"
#include "editor/session/workspace.h"
#include "editor/shell/build_exe_window.h"
#include "editor/shell/editor_main_window.h"
#include "editor/widgets/dialogs.h"
#include "editor/widgets/messenger.h"
#include "stage/qt_support.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

namespace {

// Progress is shown at most this often; the copy reports every file.
constexpr std::chrono::milliseconds kReportInterval(50);

// Build targets are proposed and parsed relative to the user's home folder.
fs::path HomeFolder() {
  return QDir::homePath().toStdString();
}

}  // namespace

// The default opener hands the folder to the desktop's URL handler; its bool says whether anything
// opened it.
GameBuildController::GameBuildController(Workspace& workspace, EditorMainWindow& main_window,
                                         BuildExeWindow& window, Messenger& messenger,
                                         Dialogs& dialogs, QObject* parent)
    : QObject(parent),
      workspace_(workspace),
      window_(window),
      messenger_(messenger),
      dialogs_(dialogs),
      open_([](const QString& folder) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
      }) {
  connect(main_window.menu().build_game, &QAction::triggered, this,
          &GameBuildController::OpenWindow);
  connect(main_window.menu().test_in_browser, &QAction::triggered, this,
          &GameBuildController::TestInBrowser);
  connect(&window_, &BuildExeWindow::buildRequested, this, &GameBuildController::BuildGame);
  connect(&window_, &BuildExeWindow::cancelRequested, this, &GameBuildController::CancelBuild);
}

// Setting cancel_ lets a running desktop build stop early; wait then blocks until the thread ends,
// because the worker still writes result_ in this object.
GameBuildController::~GameBuildController() {
  if (worker_) {
    cancel_ = true;
    worker_->wait();
  }
}

void GameBuildController::OpenWindow() {
  // While a build runs, the menu item only brings the window forward.
  if (running()) {
    window_.show();
    window_.raise();
    return;
  }
  if (!workspace_.has_project()) {
    messenger_.ShowMessage(std::string(messages::kNoProjectOpen));
    return;
  }
  const fs::path proposal = DefaultBuildTarget(HomeFolder(), workspace_.project().name());
  window_.ShowIntro(stage::ToQString(proposal) + QLatin1Char('/'));
}

void GameBuildController::BuildGame(const QString& typed_target) {
  if (running() || !workspace_.has_project()) {
    return;
  }
  // A parse failure is shown in a dialog over the window, which stays as it was.
  const gamedata::Result<fs::path> parsed =
      ParseBuildTarget(typed_target.toStdString(), HomeFolder());
  if (!parsed) {
    dialogs_.Inform(&window_, QString::fromStdString(parsed.message()));
    return;
  }
  const fs::path target = *parsed;
  // Kept so that a failed build can show the window again with the author's own text.
  typed_target_ = typed_target;
  in_browser_ = false;
  window_.ShowBuilding();
  // for_browser is read here and again in OnFinished, where it decides whether the folder-location
  // message may appear.
  if (window_.for_browser()) {
    const WebBuildSource source = WebSource();
    // source and target are captured by value, so the worker reads its own copies.
    RunBuild(target, [source, target] { return BuildWebGame(source, target); });
    return;
  }
  const Installation& installation = workspace_.installation();
  BuildSource source;
  source.game_folder = workspace_.project().folder();
  source.game_name = workspace_.project().name();
  source.player = installation.Path(install_names::kPlayer);
  source.qt_plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
  source.projects_folder = installation.games_folder();
  // Reset to the clock's epoch, so the first report after the start always passes the interval
  // check.
  last_report_ = {};
  // Runs on the worker thread. The window is updated through a queued call, so widgets change only
  // on the controller's thread. With 1000 files reported one by one, roughly one report per 50 ms
  // gets through, and the one where files_done reaches files_total always does.
  const auto report = [this](const BuildProgress& progress) {
    const auto now = std::chrono::steady_clock::now();
    if (now - last_report_ < kReportInterval && progress.files_done < progress.files_total) {
      return;
    }
    last_report_ = now;
    QMetaObject::invokeMethod(
        this, [this, progress] { window_.ShowProgress(progress); }, Qt::QueuedConnection);
  };
  RunBuild(target, [this, source, target, report] {
    return BuildGameFolder(source, target, report, cancel_);
  });
}

void GameBuildController::TestInBrowser() {
  if (running()) {
    return;
  }
  if (!workspace_.has_project()) {
    messenger_.ShowMessage(std::string(messages::kNoProjectOpen));
    return;
  }
  // A fresh folder for each test, removed when the editor closes.
  browser_test_ = std::make_unique<QTemporaryDir>();
  // A folder that could not be made is reported, and no build starts.
  if (!browser_test_->isValid()) {
    messenger_.ShowMessage(browser_test_->errorString().toStdString());
    return;
  }
  const fs::path target = fs::path(browser_test_->path().toStdString()) / "web";
  in_browser_ = true;
  const WebBuildSource source = WebSource();
  // The build fills target, but the page inside it is what gets opened.
  RunBuild(target / web_names::kPage, [source, target] { return BuildWebGame(source, target); });
}

WebBuildSource GameBuildController::WebSource() const {
  return {workspace_.project().folder(), workspace_.project().name(),
          DefaultWebRuntime(QCoreApplication::applicationDirPath().toStdString())};
}

void GameBuildController::RunBuild(const fs::path& opened, std::function<Status()> build) {
  // opened_ and cancel_ are set before the thread starts, so the worker and OnFinished both see
  // the new values.
  opened_ = opened;
  cancel_ = false;
  // result_ is written only by the worker and read only in OnFinished, after the thread has
  // finished.
  worker_.reset(QThread::create([this, build = std::move(build)] { result_ = build(); }));
  // Queued, so OnFinished runs on the controller's thread rather than the worker's.
  connect(worker_.get(), &QThread::finished, this, &GameBuildController::OnFinished,
          Qt::QueuedConnection);
  worker_->start();
}

// Tells where a desktop build went and which launcher files start it.
QString BuiltGameMessage(const fs::path& target) {
  return QStringLiteral(
             "Игра создана в папке:\n%1\n\nЧтобы начать игру, запустите в этой папке "
             "«%2» или откройте «%3» в файловом менеджере.")
      .arg(stage::ToQString(target), stage::ToQString(std::string(runtime_names::kLauncherScript)),
           stage::ToQString(std::string(runtime_names::kLauncherEntry)));
}

void GameBuildController::OnFinished() {
  // wait returns once the thread has ended, before the thread object is deleted.
  worker_->wait();
  worker_.reset();
  const bool succeeded = result_.ok();
  if (succeeded) {
    window_.hide();
    const bool shown = open_(stage::ToQString(opened_));
    if (!shown && !in_browser_ && !window_.for_browser()) {
      // No file manager showed the game: say where it is and how it starts.
      dialogs_.Inform(&window_, BuiltGameMessage(opened_));
    }
  } else if (in_browser_) {
    messenger_.ShowMessage(result_.message());
  } else {
    // Visibility is remembered so that restoring the intro with the typed target leaves a hidden
    // window hidden, with only the error dialog showing.
    const bool shown = window_.isVisible();
    window_.ShowIntro(typed_target_);
    if (!shown) {
      window_.hide();
    }
    dialogs_.Inform(&window_, QString::fromStdString(result_.message()));
  }
  // Emitted for every finished build, browser tests included.
  emit buildFinished(succeeded);
}

}  // namespace editor
