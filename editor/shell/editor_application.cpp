/*
 * Owns and wires together the editor's windows, content editors and controllers around one
 * Workspace. The constructor creates the main window first, because the other windows take it as
 * parent, then the editors and the frame loader, then the controllers, and last connects the
 * menus, the content windows and the workspace's signals. From then on the workspace's signals
 * drive the views: opening or closing a project, a changed tree, a selection, changed project
 * files and problems each refresh the frame tree, the panels, the frame window or the message
 * window. Start places and shows the main window; AskToLeave saves its placement, closes it and
 * emits finished.
 */
#include "editor/shell/editor_application.h"

#include <QAction>
#include <QDesktopServices>
#include <QUrl>

#include "editor/content/actions_panel.h"
#include "editor/content/frame_loader.h"
#include "editor/content/frame_media_editing.h"
#include "editor/content/kadr_panel.h"
#include "editor/content/random_list_window.h"
#include "editor/content/text_editing.h"
#include "editor/content/text_editor_window.h"
#include "editor/content/text_panel.h"
#include "editor/content/variables_manager_window.h"
#include "editor/map/story_map_model.h"
#include "editor/mapview/story_map_controller.h"
#include "editor/mapview/story_map_export_dialog.h"
#include "editor/mapview/story_map_window.h"
#include "editor/model/messages.h"
#include "editor/objects/objects_panel.h"
#include "editor/objects/scene_object_editing.h"
#include "editor/session/workspace.h"
#include "editor/shell/about_window.h"
#include "editor/shell/actions_controller.h"
#include "editor/shell/build_exe_window.h"
#include "editor/shell/editor_main_window.h"
#include "editor/shell/editor_settings_controller.h"
#include "editor/shell/editor_settings_window.h"
#include "editor/shell/frame_tree_controller.h"
#include "editor/shell/frame_tree_view.h"
#include "editor/shell/game_build_controller.h"
#include "editor/shell/message_window.h"
#include "editor/shell/project_import_controller.h"
#include "editor/shell/project_import_window.h"
#include "editor/shell/project_manager_controller.h"
#include "editor/shell/project_manager_window.h"
#include "editor/shell/project_settings_controller.h"
#include "editor/shell/project_settings_window.h"
#include "editor/shell/story_check_window.h"
#include "editor/shell/test_run_controller.h"
#include "editor/spelling/spell_checker.h"
#include "editor/widgets/dialogs.h"
#include "editor/widgets/frame_window.h"
#include "editor/widgets/picture_manager_window.h"
#include "editor/widgets/project_view.h"
#include "editor/widgets/window_helpers.h"
#include "stage/frame_stage.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

// Short enough for one line of the message window.
const QString kVersionText = QStringLiteral("Развилка, конструктор игр. Версия 1.1.");

}  // namespace

EditorApplication::EditorApplication(Workspace& workspace, gamedata::AudioSink& audio,
                                     Dialogs* dialogs)
    : workspace_(workspace), audio_(audio), dialogs_(dialogs) {
  // With no dialogs supplied the application makes and owns ModalDialogs, so dialogs_ is never
  // null afterwards.
  if (dialogs_ == nullptr) {
    own_dialogs_ = std::make_unique<ModalDialogs>();
    dialogs_ = own_dialogs_.get();
  }
  const auto preferences_file = workspace_.installation().preferences();
  // The preferences file is read once here; the same path is later given to the editor settings
  // controller and used for window placements.
  main_window_ =
      std::make_unique<EditorMainWindow>(EditorPreferences::Load(preferences_file), colours_);
  project_settings_window_ = std::make_unique<ProjectSettingsWindow>(colours_, main_window_.get());
  project_manager_ = std::make_unique<ProjectManagerWindow>(main_window_.get());
  about_window_ = std::make_unique<AboutWindow>(main_window_.get());
  picture_manager_ = std::make_unique<PictureManagerWindow>(main_window_.get());
  build_window_ = std::make_unique<BuildExeWindow>(main_window_.get());
  message_window_ = std::make_unique<MessageWindow>(main_window_.get());
  // The frame window has no parent, so it is a top-level window of its own and is not hidden along
  // with the main window.
  frame_window_ = std::make_unique<FrameWindow>();
  variables_manager_ = std::make_unique<VariablesManagerWindow>(workspace_, *message_window_,
                                                                *dialogs_, main_window_.get());
  random_list_ =
      std::make_unique<RandomListWindow>(workspace_, *message_window_, main_window_.get());
  project_import_window_ = std::make_unique<ProjectImportWindow>(main_window_.get());
  editor_settings_window_ = std::make_unique<EditorSettingsWindow>(colours_, main_window_.get());
  // The spell checker is handed over as a factory, so it is built only when the text editor calls
  // it, from the system dictionary folders and the installation's user dictionary.
  text_editor_ = std::make_unique<TextEditorWindow>(
      [this] {
        return std::make_unique<SpellChecker>(SpellChecker::SystemDictionaryFolders(),
                                              workspace_.installation().Path(kUserDictionary));
      },
      main_window_.get());
  story_check_ = std::make_unique<StoryCheckWindow>(workspace_, main_window_.get());

  text_editing_ = std::make_unique<TextEditing>(workspace_, main_window_->text_panel(),
                                                *text_editor_, *frame_window_, messenger());
  frame_media_editing_ =
      std::make_unique<FrameMediaEditing>(workspace_, main_window_->kadr_panel(), *frame_window_,
                                          *picture_manager_, audio_, messenger());
  scene_object_editing_ = std::make_unique<SceneObjectEditing>(
      workspace_, main_window_->objects_panel(), *frame_window_, *picture_manager_, *dialogs_,
      messenger(), colours_);
  // The objects panel's random-list requests and the actions panel's (connected in
  // ActionsController) open the same window.
  connect(scene_object_editing_.get(), &SceneObjectEditing::randomListRequested, random_list_.get(),
          &RandomListWindow::OpenFor);
  // `LoadFrame` fills the panels in this order, then the frame's objects.
  frame_views_ = {&main_window_->objects_panel(), frame_media_editing_.get(), text_editing_.get(),
                  &main_window_->actions_panel(), scene_object_editing_.get()};
  // The loader gets the views as a list, and ClearFramePreview walks the same list, so a view
  // added to frame_views_ takes part in both.
  frame_loader_ = std::make_unique<FrameLoader>(workspace_, *frame_window_, frame_views_);
  // Problems of the picture manager go to the message window like every other message.
  connect(picture_manager_.get(), &PictureManagerWindow::problem, this,
          [this](const QString& message) { messenger().ShowMessage(message.toStdString()); });
  project_manager_controller_ = std::make_unique<ProjectManagerController>(
      workspace_, *project_manager_, *message_window_, *dialogs_);
  project_manager_controller_->BindMenu(main_window_->menu());
  actions_controller_ = std::make_unique<ActionsController>(
      workspace_, main_window_->actions_panel(), *random_list_, *message_window_);
  // Each project view is given the project whenever ShowPointsDisplay runs and cleared in
  // OnProjectClosed.
  AddProjectView(main_window_->actions_panel());
  // The two callbacks show the frame window, or clear its preview and hide it.
  frame_tree_controller_ = std::make_unique<FrameTreeController>(
      workspace_, *main_window_, messenger(), *dialogs_, [this] { ShowFrameWindow(); },
      [this] {
        ClearFramePreview();
        frame_window_->hide();
      });
  test_run_controller_ =
      std::make_unique<TestRunController>(workspace_, *main_window_, *frame_window_, messenger());
  game_build_controller_ = std::make_unique<GameBuildController>(
      workspace_, *main_window_, *build_window_, messenger(), *dialogs_);
  // All three about links lead into the help page: with a help file ".../index.html" the author
  // link becomes ".../index.html#about", the site the page itself and the forum
  // ".../index.html#faq".
  const QUrl help = help_page();
  QUrl about = help;
  about.setFragment(QStringLiteral("about"));
  QUrl questions = help;
  questions.setFragment(QStringLiteral("faq"));
  about_window_->SetLinks(about, help, questions);
  project_settings_ = std::make_unique<ProjectSettingsController>(
      workspace_, *project_settings_window_, *picture_manager_, audio_, messenger(), colours_,
      *main_window_->menu().project_settings);
  AddProjectView(*project_settings_);
  project_import_ = std::make_unique<ProjectImportController>(
      workspace_, *project_import_window_, *dialogs_, *main_window_->menu().import_projects,
      *main_window_);
  editor_settings_ = std::make_unique<EditorSettingsController>(
      preferences_file, *editor_settings_window_, *main_window_, messenger(), colours_,
      *main_window_->menu().editor_settings);
  // Called last because these connections reach members created above.
  BuildStoryMap();
  ConnectMenus();
  ConnectContentWindows();
  ConnectWorkspace();
}

void EditorApplication::BuildStoryMap() {
  story_map_model_ = std::make_unique<StoryMapModel>(workspace_);
  story_map_ = std::make_unique<StoryMapWindow>(*story_map_model_, main_window_.get());
  // The export file is asked for over the story map window, with the format the controller passes.
  story_map_controller_ = std::make_unique<StoryMapController>(
      workspace_, *story_map_model_, *story_map_, messenger(), [this] { ShowFrameWindow(); },
      [this](const QString& format) { return AskStoryMapExportFile(*story_map_, format); });
  connect(main_window_->menu().story_map, &QAction::triggered, story_map_controller_.get(),
          &StoryMapController::Open);
}

EditorApplication::~EditorApplication() = default;

Messenger& EditorApplication::messenger() {
  return *message_window_;
}

void EditorApplication::Start() {
  // Nothing is returned when no placement of the main window is stored; the window is then
  // centred.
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
  // The undo and redo items follow the stack's canUndo and canRedo; they start disabled because
  // the stack is empty and those signals fire only on a change.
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
  connect(menu.help, &QAction::triggered, this, &EditorApplication::OpenHelp);
  connect(menu.about, &QAction::triggered, this, &EditorApplication::ShowAbout);
  connect(about_window_.get(), &AboutWindow::linkActivated, this, &EditorApplication::OpenAddress);
  // There is no maker's site to open: both items tell the version and open
  // the help page.
  connect(menu.site, &QAction::triggered, this, &EditorApplication::ShowVersion);
  connect(menu.check_version, &QAction::triggered, this, &EditorApplication::ShowVersion);
  // The frame window's placement is saved each time it closes; a failed save is ignored.
  connect(frame_window_.get(), &FrameWindow::closed, this, [this] {
    (void)SaveWindowPlacement(workspace_.installation().preferences(), PlacedWindow::kFrameWindow,
                              frame_window_->placement());
  });
  // The frame is selected even when it cannot be used, and the reason is shown afterwards.
  connect(&main_window_->frame_tree(), &FrameTreeView::frameChosen, this, [this](int index) {
    workspace_.SelectFrame(index);
    if (const auto why = workspace_.project().FrameUnusable(index)) {
      messenger().ShowMessage(*why);
    }
  });
}

void EditorApplication::ConnectContentWindows() {
  // Every property panel's variables button opens the one variables manager.
  for (const PanelId id : kPanelOrder) {
    connect(&main_window_->panel(id), &PropertyPanel::variablesClicked, variables_manager_.get(),
            &VariablesManagerWindow::Open);
  }
  // The story check is refused with a message when no project is open.
  connect(main_window_->menu().check_game, &QAction::triggered, this, [this] {
    if (!workspace_.has_project()) {
      messenger().ShowMessage(std::string(messages::kNoProjectOpen));
      return;
    }
    story_check_->RunCheck();
  });
}

void EditorApplication::ConnectWorkspace() {
  connect(&workspace_, &Workspace::projectOpened, this, &EditorApplication::OnProjectOpened);
  connect(&workspace_, &Workspace::projectClosed, this, &EditorApplication::OnProjectClosed);
  connect(&workspace_, &Workspace::frameTreeChanged, this, &EditorApplication::OnFrameTreeChanged);
  connect(&workspace_, &Workspace::frameSelected, this, [this](int index) {
    main_window_->frame_tree().SelectIndex(index);
    // An index of -1 selects nothing in the tree and leaves the frame window's title as it was.
    if (index >= 0) {
      frame_window_->setWindowTitle(
          QString::fromStdString(workspace_.project().tree().item(index).name));
    }
  });
  // Changed project files refresh the points display, which also hands the project to every
  // project view.
  connect(&workspace_, &Workspace::projectFilesChanged, this,
          &EditorApplication::ShowPointsDisplay);
  connect(&workspace_, &Workspace::problem, this,
          [this](const QString& message) { messenger().ShowMessage(message.toStdString()); });
}

void EditorApplication::ClearFramePreview() {
  frame_window_->ClearPreview();
  // Every frame view is told after the frame window itself has been cleared.
  for (FrameContentView* view : frame_views_) {
    view->OnPreviewCleared();
  }
}

void EditorApplication::ShowPointsDisplay() {
  if (!workspace_.has_project()) {
    // With no project the display shows a fixed "Очки: 0" in black, shown in frames.
    frame_window_->SetPointsDisplay(QStringLiteral("Очки: 0"), Qt::black, true);
    return;
  }
  const Project& project = workspace_.project();
  const gamedata::GameSettings& settings = project.settings();
  // The preview always starts from zero: a points_caption of "Очки" shows "Очки 0" in the
  // project's points colour.
  frame_window_->SetPointsDisplay(
      QString::fromStdString(settings.points_caption) + QStringLiteral(" 0"),
      stage::ToQColor(settings.points_colour, colours_), settings.points_in_frames);
  for (ProjectView* view : project_views_) {
    view->ShowProject(project);
  }
}

void EditorApplication::AddProjectView(ProjectView& view) {
  project_views_.push_back(&view);
}

void EditorApplication::OnProjectOpened() {
  const Project& project = workspace_.project();
  main_window_->ShowProjectState(QString::fromStdString(project.name()));
  ClearFramePreview();
  ShowFrameTree();
  // The menu pictures and the points display, then the first frame.
  ShowPointsDisplay();
  // With an empty tree there is no frame to select or show.
  if (project.tree().empty()) {
    // Nothing to preview: the window of the project opened before goes.
    frame_window_->hide();
  } else {
    // Selecting emits frameSelected, which marks the frame in the tree and titles the frame window
    // before it is shown.
    workspace_.SelectFrame(0);
    ShowFrameWindow();
    // Back in front of the frame window.
    main_window_->hide();
    main_window_->show();
  }
}

void EditorApplication::OnProjectClosed() {
  main_window_->frame_tree().Clear();
  // The property panel goes back to the frame panel, whichever was showing.
  main_window_->ShowPropertyPanel(PanelId::kFrame);
  main_window_->ShowProjectState(QString());
  for (ProjectView* view : project_views_) {
    view->ClearProject();
  }
  // Called after the views are cleared; with no project open it puts back the default points
  // display.
  ShowPointsDisplay();
  ClearFramePreview();
  frame_window_->hide();
}

void EditorApplication::OnFrameTreeChanged() {
  ShowFrameTree();
}

void EditorApplication::ShowFrameTree() {
  const Project& project = workspace_.project();
  FrameTreeView& view = main_window_->frame_tree();
  view.SetTree(project.tree());
  // Each frame that cannot be used is marked in the tree with its reason.
  for (int index = 0; index < project.tree().size(); ++index) {
    if (const auto why = project.FrameUnusable(index)) {
      view.MarkUnusable(index, QString::fromStdString(*why));
    }
  }
}

void EditorApplication::AskToCloseProject() {
  if (!workspace_.has_project()) {
    return;
  }
  // The question defaults to No, so a hasty Enter keeps the project open.
  if (dialogs_->Confirm(main_window_.get(), QStringLiteral("Закрыть проект?"),
                        Dialogs::Icon::kQuestion, Dialogs::Default::kNo)) {
    workspace_.CloseProject();
  }
}

void EditorApplication::AskToLeave() {
  const std::string& open = workspace_.state().open_project_name;
  // The question names the open project when there is one, so the author knows it closes too.
  const QString question = open.empty()
                               ? QStringLiteral("Закрыть программу?")
                               : QStringLiteral("Закрыть программу и открытый в ней проект: ") +
                                     QString::fromStdString(open);
  // Esc or an Enter pressed in haste keeps the program and the project open.
  if (!dialogs_->Confirm(main_window_.get(), question, Dialogs::Icon::kNone,
                         Dialogs::Default::kNo)) {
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
  // Only the first showing in a run reads the stored placement; later showings keep wherever the
  // window was moved.
  if (!frame_window_placed_) {
    // The window keeps its placement across runs, as the main window does;
    // its size is the player's screen and stays so.
    frame_window_placed_ = true;
    if (const auto stored =
            RestoreWindowPlacement(workspace_.installation().preferences(),
                                   PlacedWindow::kFrameWindow, frame_window_->placement())) {
      frame_window_->move(stored->left, stored->top);
    } else {
      CentreOnDesktop(*frame_window_);
    }
  }
  frame_window_->show();
  frame_window_->raise();
}

void EditorApplication::RestoreFromTray() {
  // showNormal undoes minimising before the stored placement, or centring when none is stored, is
  // applied.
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

QUrl EditorApplication::help_page() const {
  // The help page is a local file of the installation, opened as a file URL.
  return QUrl::fromLocalFile(stage::ToQString(workspace_.installation().help_page()));
}

void EditorApplication::OpenAddress(const QUrl& address) {
  // The address goes to the desktop's default handler; whether it opened is not checked.
  QDesktopServices::openUrl(address);
}

void EditorApplication::OpenHelp() {
  OpenAddress(help_page());
}

void EditorApplication::ShowVersion() {
  // The version goes to the message window first, then the help page opens.
  messenger().ShowMessage(kVersionText.toStdString());
  OpenHelp();
}

void EditorApplication::ShowAbout() {
  about_window_->Present();
}

}  // namespace editor
