/*
 * Builds the editor's main window: a menu bar of named actions, the frame tree with its popup
 * menu, four property panels in one row, a collapse bar beneath them and, where the desktop has a
 * tray, a tray icon. The constructor first builds the menus, then the work area, then the tray,
 * and only then applies sizes and preferences, because ShowProjectState, the colour setters and
 * SetAllPanelsMode all reach into tree_, panels_ and collapse_bar_. Closing the window, Esc and
 * "Выход" only emit leaveRequested; a close is accepted only after AllowClose has set leaving_.
 * Minimising sends the window into the tray whenever a visible tray icon exists.
 */
#include "editor/shell/editor_main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include "editor/content/actions_panel.h"
#include "editor/content/kadr_panel.h"
#include "editor/content/text_panel.h"
#include "editor/objects/objects_panel.h"
#include "editor/shell/frame_tree_view.h"
#include "editor/shell/program_icon.h"
#include "editor/widgets/window_helpers.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

// A colour in the game data's form, not a QColor: it only becomes one through stage::ToQColor with
// the resolver.
constexpr std::int32_t kWindowColour = 16776176;
const QString kTitleSuffix = QStringLiteral(" -:- Версия 1.1");

// A clickable strip: the collapse bar.
class CollapseBar : public QLabel {
 public:
  using QLabel::QLabel;
  // May stay empty; a press is then only passed on to QLabel.
  std::function<void()> on_click;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (on_click) {
      on_click();
    }
    // The press reaches QLabel whether or not a callback ran.
    QLabel::mousePressEvent(event);
  }
};

// Captions are read as UTF-8 because they are Russian literals; the Latin-1 object name lets each
// action be found by name, for instance with findChild.
QAction* AddItem(QMenu* menu, const char* caption, const char* name) {
  QAction* action = menu->addAction(QString::fromUtf8(caption));
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// The prefix keeps the two copies apart: the main menu's action is "NewFrame", the popup's is
// "PopupNewFrame". Each call makes new actions, so the main menu and the popup have separate
// QActions that each need connecting.
FrameMenuActions AddFrameItems(QMenu* menu, const QString& name_prefix) {
  const auto item = [&](const char* caption, const char* name) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(name_prefix + QString::fromLatin1(name));
    return action;
  };
  FrameMenuActions actions;
  actions.new_frame = item("Новый кадр", "NewFrame");
  actions.new_subframe = item("Новый подкадр", "NewSubframe");
  menu->addSeparator();
  actions.delete_frame = item("Удалить", "DeleteFrame");
  menu->addSeparator();
  actions.rename_frame = item("Переименовать", "RenameFrame");
  menu->addSeparator();
  actions.show_frame_window = item("Показать окно кадра", "ShowFrameWindow");
  return actions;
}

}  // namespace

// No maximise hint is given; with the height also capped in the constructor, the window cannot be
// maximised.
EditorMainWindow::EditorMainWindow(const EditorPreferences& preferences,
                                   const gamedata::ColourResolver& colours, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("EditorMainWindow"));
  setWindowIcon(ProgramIcon());
  setFont(stage::ClassicFont(11));
  stage::SetWindowColour(*this, stage::ToQColor(kWindowColour, colours));
  BuildMenus();
  BuildWorkArea(colours);
  BuildTray();

  // The height can only range from 73 to 558, the two heights ToggleCollapsed switches between.
  setMinimumWidth(309);
  setMinimumHeight(kCollapsedHeight);
  setMaximumHeight(kHeight);
  resize(kWidth, kHeight);
  // An empty name starts the window as having no project: the title reads "Проект не открыт", and
  // the tree and frame panel are disabled.
  ShowProjectState(QString());

  SetTreeColour(stage::ToQColor(preferences.tree_colour, colours));
  SetPanelColour(stage::ToQColor(preferences.panel_colour, colours));
  SetCollapseColours(stage::ToQColor(preferences.collapse_colour, colours),
                     stage::ToQColor(preferences.expand_colour, colours));
  SetStayOnTop(preferences.stay_on_top);
  // Comes last because it picks the visible panels and sets the width, keeping the height set
  // above.
  SetAllPanelsMode(preferences.all_panels);
}

void EditorMainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
  menu_.new_project = AddItem(file, "Новый проект", "NewProject");
  menu_.open_project = AddItem(file, "Открыть проект", "OpenProject");
  file->addSeparator();
  menu_.save_project = AddItem(file, "Сохранить проект", "SaveProject");
  menu_.close_project = AddItem(file, "Закрыть проект", "CloseProject");
  file->addSeparator();
  menu_.build_game = AddItem(file, "Создать (*.exe) игры", "BuildGame");
  file->addSeparator();
  menu_.project_manager = AddItem(file, "Менеджер проектов", "ProjectManager");
  menu_.import_projects = AddItem(file, "Импорт проектов", "ImportProjects");
  file->addSeparator();
  menu_.exit = AddItem(file, "Выход", "Exit");
  // "Выход" closes nothing itself; it only asks, exactly as the close box does.
  connect(menu_.exit, &QAction::triggered, this, &EditorMainWindow::leaveRequested);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("Правка"));
  menu_.undo = AddItem(edit, "Отменить", "Undo");
  menu_.undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  menu_.redo = AddItem(edit, "Повторить", "Redo");
  menu_.redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));

  menu_.frame = AddFrameItems(menuBar()->addMenu(QStringLiteral("Кадр")), QString());

  QMenu* project = menuBar()->addMenu(QStringLiteral("Проект"));
  menu_.project_settings = AddItem(project, "Настройки", "ProjectSettings");
  menu_.test_game = AddItem(project, "Тест игры", "TestGame");
  menu_.test_in_browser = AddItem(project, "Тест в браузере", "TestInBrowser");
  menu_.check_game = AddItem(project, "Проверить игру", "CheckGame");
  menu_.story_map = AddItem(project, "Карта сюжета", "StoryMap");
  menu_.story_map->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));

  QMenu* program = menuBar()->addMenu(QStringLiteral("Программа"));
  menu_.editor_settings = AddItem(program, "Настройка", "EditorSettings");
  menu_.help = AddItem(program, "Справка", "Help");
  menu_.site = AddItem(program, "Сайт", "Site");
  menu_.about = AddItem(program, "О программе", "About");
  menu_.check_version = AddItem(program, "Проверить версию", "CheckVersion");

  // Parented to the window, so Qt deletes it with the window.
  tree_popup_ = new QMenu(this);
  tree_popup_->setObjectName(QStringLiteral("TreePopupMenu"));
  tree_menu_ = AddFrameItems(tree_popup_, QStringLiteral("Popup"));
}

void EditorMainWindow::BuildWorkArea(const gamedata::ColourResolver& colours) {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  work_area_ = new QWidget(central);
  auto* row = new QHBoxLayout(work_area_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  tree_side_ = new QWidget(work_area_);
  tree_side_->setObjectName(QStringLiteral("TreeSide"));
  auto* tree_column = new QVBoxLayout(tree_side_);
  tree_column->setContentsMargins(0, 0, 0, 0);
  tree_column->setSpacing(0);
  tree_ = new FrameTreeView(tree_side_);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The requested place is in the viewport's coordinates, hence the mapping through the viewport
  // rather than through the tree.
  connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& place) {
    tree_popup_->popup(tree_->viewport()->mapToGlobal(place));
  });
  tree_column->addWidget(tree_, 1);
  // The frame commands of the menus run these buttons' actions; the row
  // itself is never shown.
  auto* buttons = new QWidget(tree_side_);
  buttons->setObjectName(QStringLiteral("TreeButtons"));
  auto* new_frame = new QPushButton(QStringLiteral("Новый кадр"), buttons);
  new_frame->setObjectName(QStringLiteral("Button3"));
  auto* delete_frame = new QPushButton(QStringLiteral("Уалить кадр"), buttons);
  delete_frame->setObjectName(QStringLiteral("Button2"));
  buttons->hide();
  tree_column->addWidget(buttons);
  // Only the tree side stretches; the panels keep their own width and the tree takes whatever is
  // left.
  row->addWidget(tree_side_, 1);

  // Slots are indexed by PanelId, and each of the four slots is filled exactly once here; the
  // left-to-right order in the row comes from kPanelOrder, not from the index.
  panels_[static_cast<std::size_t>(PanelId::kFrame)] = new KadrPanel(colours, work_area_);
  panels_[static_cast<std::size_t>(PanelId::kText)] = new TextPanel(colours, work_area_);
  panels_[static_cast<std::size_t>(PanelId::kActions)] = new ActionsPanel(work_area_);
  panels_[static_cast<std::size_t>(PanelId::kObjects)] = new ObjectsPanel(colours, work_area_);
  for (const PanelId id : kPanelOrder) {
    PropertyPanel* panel = panels_[static_cast<std::size_t>(id)];
    row->addWidget(panel);
    // A panel's tab reports the PanelId of the panel to show, which becomes the only visible one.
    connect(panel, &PropertyPanel::tabClicked, this, &EditorMainWindow::ShowPropertyPanel);
  }
  column->addWidget(work_area_, 1);

  auto* bar = new CollapseBar(QStringLiteral("Свернуть"), central);
  bar->setObjectName(QStringLiteral("Panel3"));
  bar->setFixedHeight(16);
  bar->setAlignment(Qt::AlignCenter);
  bar->setFont(stage::ClassicFont(13, true));
  bar->setAutoFillBackground(true);
  bar->on_click = [this] { ToggleCollapsed(); };
  collapse_bar_ = bar;
  column->addWidget(bar);
  setCentralWidget(central);
}

void EditorMainWindow::BuildTray() {
  // Without a tray, tray_ stays nullptr; HideIntoTray and changeEvent test for that before using
  // it.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    return;
  }
  tray_ = new QSystemTrayIcon(ProgramIcon(), this);
  tray_->setObjectName(QStringLiteral("TrayIcon"));
  tray_->setToolTip(QStringLiteral("Развилка, конструктор текстовых игр, версия 1.1"));
  connect(tray_, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason) { emit trayClicked(); });
  tray_->show();
}

// The static_cast holds only because the constructor put a KadrPanel in this slot; the same
// applies to the three accessors below.
KadrPanel& EditorMainWindow::kadr_panel() {
  return static_cast<KadrPanel&>(panel(PanelId::kFrame));
}
TextPanel& EditorMainWindow::text_panel() {
  return static_cast<TextPanel&>(panel(PanelId::kText));
}
ActionsPanel& EditorMainWindow::actions_panel() {
  return static_cast<ActionsPanel&>(panel(PanelId::kActions));
}
ObjectsPanel& EditorMainWindow::objects_panel() {
  return static_cast<ObjectsPanel&>(panel(PanelId::kObjects));
}

void EditorMainWindow::ShowProjectState(const QString& project_name) {
  const bool open = !project_name.isEmpty();
  setWindowTitle((open ? project_name : QStringLiteral("Проект не открыт")) + kTitleSuffix);
  tree_->setEnabled(open);
  // Only the frame panel is disabled; the other panels stay enabled with no project.
  panel(PanelId::kFrame).setEnabled(open);
}

// Exactly one panel ends up visible: every panel in kPanelOrder is shown only if it matches id.
void EditorMainWindow::ShowPropertyPanel(PanelId id) {
  shown_panel_ = id;
  for (const PanelId other : kPanelOrder) {
    panel(other).setVisible(other == id);
  }
}

// Leaving all-panels mode returns to the frame panel, not to the panel last shown; the width
// becomes 980 or 410 while the height is kept.
void EditorMainWindow::SetAllPanelsMode(bool all_panels) {
  all_panels_ = all_panels;
  for (const PanelId id : kPanelOrder) {
    panel(id).SetTabButtonsVisible(!all_panels);
  }
  if (all_panels) {
    for (const PanelId id : kPanelOrder) {
      panel(id).show();
    }
  } else {
    ShowPropertyPanel(PanelId::kFrame);
  }
  resize(all_panels ? kAllPanelsWidth : kWidth, height());
}

// Changing a window flag hides a visible Qt window, so it is shown again only if it was visible
// before.
void EditorMainWindow::SetStayOnTop(bool on_top) {
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
  if (visible) {
    show();
  }
}

// The Base role is the background behind the tree's items.
void EditorMainWindow::SetTreeColour(const QColor& colour) {
  QPalette palette = tree_->palette();
  palette.setColor(QPalette::Base, colour);
  tree_->setPalette(palette);
}

void EditorMainWindow::SetPanelColour(const QColor& colour) {
  for (PropertyPanel* panel : panels_) {
    stage::SetWindowColour(*panel, colour);
  }
}

void EditorMainWindow::SetCollapseColours(const QColor& collapse, const QColor& expand) {
  collapse_colour_ = collapse;
  expand_colour_ = expand;
  ApplyCollapseColour();
}

// The colours swap: while collapsed the bar reads "Развернуть" and takes the expand colour.
void EditorMainWindow::ApplyCollapseColour() {
  const QColor colour = collapsed_ ? expand_colour_ : collapse_colour_;
  stage::SetWindowColour(*collapse_bar_, colour);
  // The caption in black or white, whichever the bar's colour lets one read.
  QPalette palette = collapse_bar_->palette();
  // Weighted brightness from 0 to 255. Pure blue (0,0,255) gives 114·255/1000 = 29, under 140, so
  // white text; yellow (255,255,0) gives 886·255/1000 = 225, so black text.
  const int luminance = (299 * colour.red() + 587 * colour.green() + 114 * colour.blue()) / 1000;
  palette.setColor(QPalette::WindowText, luminance < 140 ? Qt::white : Qt::black);
  collapse_bar_->setPalette(palette);
}

// Hiding the work area leaves the menu bar and the bar itself; the new height is one of the two
// limits set in the constructor.
void EditorMainWindow::ToggleCollapsed() {
  collapsed_ = !collapsed_;
  work_area_->setVisible(!collapsed_);
  collapse_bar_->setText(collapsed_ ? QStringLiteral("Развернуть") : QStringLiteral("Свернуть"));
  ApplyCollapseColour();
  resize(width(), collapsed_ ? kCollapsedHeight : kHeight);
}

void EditorMainWindow::HideIntoTray() {
  // An icon that exists but is not visible would strand a hidden window, so that case also falls
  // to minimising.
  if (tray_ != nullptr && tray_->isVisible()) {
    hide();
  } else {
    // Without a tray the window must stay reachable: it minimises normally.
    showMinimized();
  }
}

void EditorMainWindow::ApplyPlacement(const WindowPlacement& placement) {
  move(placement.left, placement.top);
  resize(placement.width, placement.height);
}

void EditorMainWindow::CentreOnScreen() {
  CentreOnDesktop(*this);
}

// Left and top include the window frame, while width and height are the client size; this matches
// ApplyPlacement, where move takes the frame's position and resize the client size, so a kept
// placement reproduces the window.
WindowPlacement EditorMainWindow::placement() const {
  const QRect frame = frameGeometry();
  return WindowPlacement{frame.left(), frame.top(), width(), height()};
}

// Until AllowClose is called, every close is refused and turned into leaveRequested, so the close
// box alone never ends the window.
void EditorMainWindow::closeEvent(QCloseEvent* event) {
  if (leaving_) {
    event->accept();
    return;
  }
  event->ignore();
  emit leaveRequested();
}

void EditorMainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Esc left unused by a field or the tree comes up here too; only the
    // window's own Esc asks to leave, so no slip in a field closes it.
    QWidget* const focused = focusWidget();
    // No focus, or focus on the window itself, means no field or tree had the key.
    if (focused == nullptr || focused == this) {
      emit leaveRequested();
    }
    // Esc never reaches the base class, whether or not it asked to leave.
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void EditorMainWindow::changeEvent(QEvent* event) {
  // The hide is queued so that it runs after Qt has finished handling the minimise, not inside the
  // state change itself.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && tray_ != nullptr &&
      tray_->isVisible()) {
    // Minimising hides the window and its taskbar button into the tray.
    QMetaObject::invokeMethod(
        this, [this] { hide(); }, Qt::QueuedConnection);
  }
  // The base class handles every change, the minimise included.
  QMainWindow::changeEvent(event);
}

}  // namespace editor
