#pragma once

#include <QMainWindow>

#include <array>

#include "editor/model/preferences.h"
#include "editor/widgets/property_panel.h"
#include "gamedata/colour.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSystemTrayIcon;

namespace editor {

class ActionsPanel;
class FrameTreeView;
class KadrPanel;
class ObjectsPanel;
class TextPanel;

// The frame commands, in the main menu's "Кадр" and in the frame tree's popup
// menu alike.
struct FrameMenuActions {
  QAction* new_frame = nullptr;
  QAction* new_subframe = nullptr;
  QAction* delete_frame = nullptr;
  QAction* rename_frame = nullptr;
  QAction* show_frame_window = nullptr;
};

// The items of the main menu, in menu order.
struct MainMenuActions {
  // "Файл"
  QAction* new_project = nullptr;
  QAction* open_project = nullptr;
  QAction* save_project = nullptr;
  QAction* close_project = nullptr;
  QAction* build_game = nullptr;
  QAction* project_manager = nullptr;
  QAction* import_projects = nullptr;
  QAction* exit = nullptr;
  // "Правка"
  QAction* undo = nullptr;
  QAction* redo = nullptr;
  // "Кадр"
  FrameMenuActions frame;
  // "Проект"
  QAction* project_settings = nullptr;
  QAction* test_game = nullptr;
  QAction* test_in_browser = nullptr;
  QAction* check_game = nullptr;  // the story check
  QAction* story_map = nullptr;   // "Карта сюжета"
  // "Программа"
  QAction* editor_settings = nullptr;
  QAction* help = nullptr;
  QAction* site = nullptr;
  QAction* about = nullptr;
  QAction* check_version = nullptr;
};

// `EditorMainWindow`: the frame tree on the left, the property panels on the
// right, the main menu, the collapse bar and the tray icon. It shows the
// editor's state and reports what the author does.
class EditorMainWindow : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kHeight = 558;
  static constexpr int kCollapsedHeight = 73;
  static constexpr int kWidth = 410;
  static constexpr int kAllPanelsWidth = 980;

  EditorMainWindow(const EditorPreferences& preferences, const gamedata::ColourResolver& colours,
                   QWidget* parent = nullptr);

  const MainMenuActions& menu() const { return menu_; }
  const FrameMenuActions& tree_menu() const { return tree_menu_; }
  QMenu* tree_popup() const { return tree_popup_; }
  FrameTreeView& frame_tree() { return *tree_; }
  PropertyPanel& panel(PanelId id) { return *panels_[static_cast<std::size_t>(id)]; }
  KadrPanel& kadr_panel();
  TextPanel& text_panel();
  ActionsPanel& actions_panel();
  ObjectsPanel& objects_panel();
  QLabel& collapse_bar() { return *collapse_bar_; }
  QSystemTrayIcon* tray_icon() const { return tray_; }

  // The title and the enabled controls of a project being open or not.
  void ShowProjectState(const QString& project_name);  // empty: no project
  // `ShowPropertyPanel`: shows one panel and hides the others.
  void ShowPropertyPanel(PanelId id);
  void SetAllPanelsMode(bool all_panels);
  bool all_panels_mode() const { return all_panels_; }
  void SetStayOnTop(bool on_top);
  void SetTreeColour(const QColor& colour);
  void SetPanelColour(const QColor& colour);
  // The bar's colours while it reads "Свернуть" and "Развернуть".
  void SetCollapseColours(const QColor& collapse, const QColor& expand);
  void ToggleCollapsed();
  bool collapsed() const { return collapsed_; }
  // Where the desktop has a tray, minimising hides the window into it.
  void HideIntoTray();
  void ApplyPlacement(const WindowPlacement& placement);
  void CentreOnScreen();
  WindowPlacement placement() const;

 signals:
  // The author asked to leave: the close box, "Выход" or ESC.
  void leaveRequested();
  void trayClicked();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildMenus();
  void BuildWorkArea(const gamedata::ColourResolver& colours);
  void BuildTray();
  void ApplyCollapseColour();

  MainMenuActions menu_;
  FrameMenuActions tree_menu_;
  QMenu* tree_popup_ = nullptr;
  QWidget* work_area_ = nullptr;
  QWidget* tree_side_ = nullptr;
  FrameTreeView* tree_ = nullptr;
  std::array<PropertyPanel*, 4> panels_{};
  QLabel* collapse_bar_ = nullptr;
  QSystemTrayIcon* tray_ = nullptr;
  PanelId shown_panel_ = PanelId::kFrame;
  bool all_panels_ = false;
  bool collapsed_ = false;
  bool leaving_ = false;
  QColor collapse_colour_;
  QColor expand_colour_;

 public:
  // Leaves for good: the next close is not questioned.
  void AllowClose() { leaving_ = true; }
};

}  // namespace editor
