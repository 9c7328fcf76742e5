#include "editor/shell/game_build_controller.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QLibraryInfo>
#include <QThread>
#include <QUrl>

#include "editor/build/game_build.h"
#include "editor/build/player_runtime.h"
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

fs::path HomeFolder() {
  return QDir::homePath().toStdString();
}

}  // namespace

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
  connect(&window_, &BuildExeWindow::buildRequested, this, &GameBuildController::BuildGame);
  connect(&window_, &BuildExeWindow::cancelRequested, this, &GameBuildController::CancelBuild);
}

GameBuildController::~GameBuildController() {
  if (worker_) {
    cancel_ = true;
    worker_->wait();
  }
}

void GameBuildController::OpenWindow() {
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
  const gamedata::Result<fs::path> parsed =
      ParseBuildTarget(typed_target.toStdString(), HomeFolder());
  if (!parsed) {
    dialogs_.Inform(&window_, QString::fromStdString(parsed.message()));
    return;
  }
  const fs::path& target = *parsed;
  const Installation& installation = workspace_.installation();
  BuildSource source;
  source.game_folder = workspace_.project().folder();
  source.game_name = workspace_.project().name();
  source.player = installation.Path(install_names::kPlayer);
  source.qt_plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
  source.projects_folder = installation.games_folder();
  target_ = target;
  typed_target_ = typed_target;
  cancel_ = false;
  last_report_ = {};
  window_.ShowBuilding();

  const auto report = [this](const BuildProgress& progress) {
    const auto now = std::chrono::steady_clock::now();
    if (now - last_report_ < kReportInterval && progress.files_done < progress.files_total) {
      return;
    }
    last_report_ = now;
    QMetaObject::invokeMethod(
        this, [this, progress] { window_.ShowProgress(progress); }, Qt::QueuedConnection);
  };
  worker_.reset(QThread::create([this, source, target, report] {
    result_ = BuildGameFolder(source, target, report, cancel_);
  }));
  connect(worker_.get(), &QThread::finished, this, &GameBuildController::OnFinished,
          Qt::QueuedConnection);
  worker_->start();
}

QString BuiltGameMessage(const fs::path& target) {
  return QStringLiteral(
             "Игра создана в папке:\n%1\n\nЧтобы начать игру, запустите в этой папке "
             "«%2» или откройте «%3» в файловом менеджере.")
      .arg(stage::ToQString(target), stage::ToQString(std::string(runtime_names::kLauncherScript)),
           stage::ToQString(std::string(runtime_names::kLauncherEntry)));
}

void GameBuildController::OnFinished() {
  worker_->wait();
  worker_.reset();
  const bool succeeded = result_.ok();
  if (succeeded) {
    window_.hide();
    if (!open_(stage::ToQString(target_))) {
      // No file manager showed the game: say where it is and how it starts.
      dialogs_.Inform(&window_, BuiltGameMessage(target_));
    }
  } else {
    const bool shown = window_.isVisible();
    window_.ShowIntro(typed_target_);
    if (!shown) {
      window_.hide();
    }
    dialogs_.Inform(&window_, QString::fromStdString(result_.message()));
  }
  emit buildFinished(succeeded);
}

}  // namespace editor
