#include "editor_application.h"

#include <QAction>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "actions_panel.h"
#include "editor_main_window.h"
#include "editor_settings_controller.h"
#include "editor_settings_window.h"
#include "frame_loader.h"
#include "frame_stage.h"
#include "frame_tree_view.h"
#include "frame_window.h"
#include "kadr_panel.h"
#include "message_window.h"
#include "messages.h"
#include "objects_panel.h"
#include "picture_manager_window.h"
#include "project_import_controller.h"
#include "project_import_window.h"
#include "project_settings_controller.h"
#include "project_settings_window.h"
#include "qt_support.h"
#include "text_panel.h"
#include "workspace.h"

namespace editor {

namespace {

// A question in a modal box with the buttons Yes and No.
bool Ask(QWidget* parent, const QString& question, QMessageBox::Icon icon = QMessageBox::Question) {
  QMessageBox box(icon, QStringLiteral("Конструктор"), question, QMessageBox::Yes | QMessageBox::No,
                  parent);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace

EditorApplication::EditorApplication(Workspace& workspace, gamedata::AudioSink& audio)
    : workspace_(workspace), audio_(audio) {
  const auto preferences_file = workspace_.installation().preferences();
  main_window_ =
      std::make_unique<EditorMainWindow>(EditorPreferences::Load(preferences_file), colours_);
  project_settings_window_ = std::make_unique<ProjectSettingsWindow>(colours_, main_window_.get());
  picture_manager_ = std::make_unique<PictureManagerWindow>(main_window_.get());
  message_window_ = std::make_unique<MessageWindow>(main_window_.get());
  frame_window_ = std::make_unique<FrameWindow>();
  project_import_window_ = std::make_unique<ProjectImportWindow>(main_window_.get());
  editor_settings_window_ = std::make_unique<EditorSettingsWindow>(colours_, main_window_.get());

  // `LoadFrame` fills the panels in this order, then the frame's objects.
  frame_loader_ = std::make_unique<FrameLoader>(
      workspace_, *frame_window_,
      std::vector<FrameContentView*>{&main_window_->objects_panel(), &main_window_->kadr_panel(),
                                     &main_window_->text_panel(), &main_window_->actions_panel()});
  const MainMenuActions& menu = main_window_->menu();
  project_settings_ = std::make_unique<ProjectSettingsController>(
      workspace_, *project_settings_window_, *picture_manager_, audio_, messenger(), colours_,
      *menu.project_settings);
  project_import_ = std::make_unique<ProjectImportController>(
      workspace_, *project_import_window_, messenger(), *menu.import_projects, *main_window_);
  editor_settings_ = std::make_unique<EditorSettingsController>(
      preferences_file, *editor_settings_window_, *main_window_, messenger(), colours_,
      *menu.editor_settings);
  ConnectMenus();
  ConnectWorkspace();
}

EditorApplication::~EditorApplication() = default;

Messenger& EditorApplication::messenger() {
  return *message_window_;
}

void EditorApplication::Start() {
  const auto stored = RestoreWindowPlacement(workspace_.installation().preferences(),
                                             PlacedWindow::kMainWindow, main_window_->placement());
  if (stored) {
    // The width always starts as the panel mode wants it.
    WindowPlacement placement = *stored;
    placement.width = main_window_->width();
    main_window_->ApplyPlacement(placement);
  } else {
    main_window_->CentreOnScreen();
  }
  main_window_->show();
}

void EditorApplication::ConnectMenus() {
  const MainMenuActions& menu = main_window_->menu();
  QUndoStack& undo = workspace_.undo_stack();
  connect(menu.undo, &QAction::triggered, &undo, &QUndoStack::undo);
  connect(menu.redo, &QAction::triggered, &undo, &QUndoStack::redo);
  connect(&undo, &QUndoStack::canUndoChanged, menu.undo, &QAction::setEnabled);
  connect(&undo, &QUndoStack::canRedoChanged, menu.redo, &QAction::setEnabled);
  menu.undo->setEnabled(false);
  menu.redo->setEnabled(false);

  connect(menu.close_project, &QAction::triggered, this, &EditorApplication::AskToCloseProject);
  connect(main_window_.get(), &EditorMainWindow::leaveRequested, this,
          &EditorApplication::AskToLeave);
  connect(main_window_.get(), &EditorMainWindow::trayClicked, this,
          &EditorApplication::RestoreFromTray);
  connect(menu.frame.show_frame_window, &QAction::triggered, this, [this] {
    if (main_window_->frame_tree().selected_index() < 0) {
      messenger().ShowMessage(std::string(messages::kNoFrameSelected));
      return;
    }
    ShowFrameWindow();
  });
  connect(main_window_->tree_menu().show_frame_window, &QAction::triggered, this,
          &EditorApplication::ShowFrameWindow);
  connect(menu.help, &QAction::triggered, this, &EditorApplication::OpenHelp);
  // There is no maker's site to open: both items tell the version and open
  // the help page.
  connect(menu.site, &QAction::triggered, this, &EditorApplication::ShowVersion);
  connect(menu.check_version, &QAction::triggered, this, &EditorApplication::ShowVersion);
  connect(frame_window_.get(), &FrameWindow::closed, this, [this] {
    (void)SaveWindowPlacement(workspace_.installation().preferences(), PlacedWindow::kFrameWindow,
                              frame_window_->placement());
  });
  connect(&main_window_->frame_tree(), &FrameTreeView::frameChosen, &workspace_,
          &Workspace::SelectFrame);
}

void EditorApplication::ConnectWorkspace() {
  connect(&workspace_, &Workspace::projectOpened, this, &EditorApplication::OnProjectOpened);
  connect(&workspace_, &Workspace::projectClosed, this, &EditorApplication::OnProjectClosed);
  connect(&workspace_, &Workspace::frameTreeChanged, this, &EditorApplication::OnFrameTreeChanged);
  connect(&workspace_, &Workspace::frameSelected, this, [this](int index) {
    main_window_->frame_tree().SelectIndex(index);
    if (index >= 0) {
      frame_window_->setWindowTitle(
          QString::fromStdString(workspace_.project().tree().item(index).name));
    }
  });
  connect(&workspace_, &Workspace::projectFilesChanged, this,
          &EditorApplication::ShowPointsDisplay);
  connect(&workspace_, &Workspace::problem, this,
          [this](const QString& message) { messenger().ShowMessage(message.toStdString()); });
}

void EditorApplication::ClearFramePreview() {
  frame_window_->ClearPreview();
  ShowPointsDisplay();
}

void EditorApplication::ShowPointsDisplay() {
  if (!workspace_.has_project()) {
    frame_window_->stage().SetPointsText(QStringLiteral("Очки: 0"));
    return;
  }
  const gamedata::GameSettings& settings = workspace_.project().settings();
  frame_window_->stage().SetPoints(
      QString::fromStdString(settings.points_caption) + QStringLiteral(" 0"),
      stage::ToQColor(settings.points_colour, colours_), settings.points_in_frames);
}

void EditorApplication::OnProjectOpened() {
  const Project& project = workspace_.project();
  main_window_->ShowProjectState(QString::fromStdString(project.name()));
  ClearFramePreview();
  main_window_->frame_tree().SetTree(project.tree());
  ShowPointsDisplay();
  if (!project.tree().empty()) {
    workspace_.SelectFrame(0);
    ShowFrameWindow();
    // Back in front of the frame window.
    main_window_->hide();
    main_window_->show();
  }
}

void EditorApplication::OnProjectClosed() {
  main_window_->frame_tree().Clear();
  main_window_->ShowPropertyPanel(PanelId::kFrame);
  main_window_->ShowProjectState(QString());
  ClearFramePreview();
  frame_window_->hide();
}

void EditorApplication::OnFrameTreeChanged() {
  main_window_->frame_tree().SetTree(workspace_.project().tree());
}

void EditorApplication::AskToCloseProject() {
  if (!workspace_.has_project()) {
    return;
  }
  if (Ask(main_window_.get(), QStringLiteral("Закрыть проект?"))) {
    workspace_.CloseProject();
  }
}

void EditorApplication::AskToLeave() {
  const std::string& open = workspace_.state().open_project_name;
  const QString question = open.empty()
                               ? QStringLiteral("Закрыть программу?")
                               : QStringLiteral("Закрыть программу и открытый в ней проект: ") +
                                     QString::fromStdString(open);
  if (!Ask(main_window_.get(), question, QMessageBox::NoIcon)) {
    return;
  }
  (void)SaveWindowPlacement(workspace_.installation().preferences(), PlacedWindow::kMainWindow,
                            main_window_->placement());
  main_window_->AllowClose();
  main_window_->close();
  frame_window_->hide();
  emit finished();
}

void EditorApplication::ShowFrameWindow() {
  frame_window_->show();
  frame_window_->raise();
}

void EditorApplication::RestoreFromTray() {
  main_window_->showNormal();
  main_window_->show();
  main_window_->raise();
  main_window_->activateWindow();
  if (const auto placement =
          RestoreWindowPlacement(workspace_.installation().preferences(), PlacedWindow::kMainWindow,
                                 main_window_->placement())) {
    main_window_->ApplyPlacement(*placement);
  } else {
    main_window_->CentreOnScreen();
  }
}

void EditorApplication::OpenHelp() {
  QDesktopServices::openUrl(
      QUrl::fromLocalFile(stage::ToQString(workspace_.installation().help_page())));
}

void EditorApplication::ShowVersion() {
  messenger().ShowMessage("Развилка, конструктор текстовых игр. Версия 1.1.");
  OpenHelp();
}

}  // namespace editor
