/*
 * Tests the editor's main window and frame window as they are built: sizes, flags, menus in their
 * order, which panels show, and how that changes when a project opens, a tab is clicked, the
 * all-panels preference is set or the window collapses. MainWindowTest makes a fresh window on
 * each call to Window, so one test can compare two sets of preferences.
 */
#include "editor_main_window.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "frame_stage.h"
#include "frame_tree_view.h"
#include "frame_window.h"
#include "hover_label.h"

namespace editor {
namespace {

// Turns a menu into its captions, with "-" for each separator, so a whole menu compares as one
// list.
QStringList MenuCaptions(const QMenu* menu) {
  QStringList captions;
  for (const QAction* action : menu->actions()) {
    captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  return captions;
}

class MainWindowTest : public testing::Test {
 protected:
  // The new window is built and then assigned, which destroys any earlier one. A reference
  // returned by an earlier call must not be used after another call.
  EditorMainWindow& Window(const EditorPreferences& preferences = {}) {
    window = std::make_unique<EditorMainWindow>(preferences, colours);
    return *window;
  }
  // Declared before window, so colours is destroyed after the window that is given it.
  gamedata::ColourResolver colours;
  std::unique_ptr<EditorMainWindow> window;
};

TEST_F(MainWindowTest, StartsWithoutAProject) {
  EditorMainWindow& w = Window();
  // The title has the form "<project> -:- Версия 1.1", with "Проект не открыт" when no project is
  // open.
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Проект не открыт -:- Версия 1.1"));
  EXPECT_EQ(w.size(), QSize(410, 558));
  EXPECT_EQ(w.minimumWidth(), 309);
  // The maximum height equals the full height of 558, so the window cannot grow taller than it
  // opens.
  EXPECT_EQ(w.maximumHeight(), 558);
  EXPECT_FALSE(w.frame_tree().isEnabled());
  EXPECT_FALSE(w.panel(PanelId::kFrame).isEnabled());
  // The frame panel shows but is disabled, and the other three panels are hidden.
  EXPECT_FALSE(w.panel(PanelId::kFrame).isHidden());
  for (const PanelId id : {PanelId::kText, PanelId::kActions, PanelId::kObjects}) {
    EXPECT_TRUE(w.panel(id).isHidden());
  }
  EXPECT_EQ(w.panel(PanelId::kFrame).width(), 185);
  // The window stays on top and has no maximize button.
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);

  // ShowProjectState puts the name into the title and enables the frame tree and the frame panel.
  w.ShowProjectState(QStringLiteral("Сказка"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Сказка -:- Версия 1.1"));
  EXPECT_TRUE(w.frame_tree().isEnabled());
  EXPECT_TRUE(w.panel(PanelId::kFrame).isEnabled());
}

TEST_F(MainWindowTest, MenusHoldEveryItemInOrder) {
  EditorMainWindow& w = Window();
  QStringList titles;
  for (const QAction* menu : w.menuBar()->actions()) {
    titles << menu->text();
  }
  EXPECT_EQ(titles, (QStringList{"Файл", "Правка", "Кадр", "Проект", "Программа"}));
  const auto menu_of = [&w](int i) { return w.menuBar()->actions()[i]->menu(); };
  EXPECT_EQ(MenuCaptions(menu_of(0)),
            (QStringList{"Новый проект", "Открыть проект", "-", "Сохранить проект",
                         "Закрыть проект", "-", "Создать (*.exe) игры", "-", "Менеджер проектов",
                         "Импорт проектов", "-", "Выход"}));
  EXPECT_EQ(MenuCaptions(menu_of(1)), (QStringList{"Отменить", "Повторить"}));
  EXPECT_EQ(MenuCaptions(menu_of(2)),
            (QStringList{"Новый кадр", "Новый подкадр", "-", "Удалить", "-", "Переименовать", "-",
                         "Показать окно кадра"}));
  EXPECT_EQ(MenuCaptions(menu_of(3)), (QStringList{"Настройки", "Тест игры", "Проверить игру"}));
  EXPECT_EQ(MenuCaptions(menu_of(4)),
            (QStringList{"Настройка", "Справка", "Сайт", "О программе", "Проверить версию"}));
  EXPECT_EQ(MenuCaptions(w.tree_popup()),
            (QStringList{"Новый кадр", "Новый подкадр", "-", "Удалить", "-", "Переименовать", "-",
                         "Показать окно кадра"}));
  EXPECT_EQ(w.menu().undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(w.menu().redo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
}

TEST_F(MainWindowTest, TabsSwitchPanelsAndAllPanelsModeShowsThemSideBySide) {
  EditorMainWindow& w = Window();
  // Without a project the frame panel, its tabs included, is disabled.
  w.panel(PanelId::kFrame).tab_button(PanelId::kActions)->click();
  EXPECT_TRUE(w.panel(PanelId::kActions).isHidden());
  w.ShowProjectState(QStringLiteral("Сказка"));
  // With a project open, the same click hides the frame panel and shows the actions panel, so one
  // panel shows at a time.
  w.panel(PanelId::kFrame).tab_button(PanelId::kActions)->click();
  EXPECT_FALSE(w.panel(PanelId::kActions).isHidden());
  EXPECT_TRUE(w.panel(PanelId::kFrame).isHidden());

  // With all_panels set, every panel in kPanelOrder shows at once in a window 980 wide. The tab
  // buttons hide, and each panel shows its variables button.
  EditorPreferences all;
  all.all_panels = true;
  EditorMainWindow& wide = Window(all);
  EXPECT_EQ(wide.width(), 980);
  for (const PanelId id : kPanelOrder) {
    EXPECT_FALSE(wide.panel(id).isHidden());
    EXPECT_TRUE(wide.panel(id).tab_button(PanelId::kText)->isHidden());
    EXPECT_FALSE(wide.panel(id).variables_button()->isHidden());
  }
}

TEST_F(MainWindowTest, CollapseBarShrinksAndRestores) {
  EditorMainWindow& w = Window();
  EXPECT_EQ(w.collapse_bar().text(), QStringLiteral("Свернуть"));
  EXPECT_EQ(w.collapse_bar().height(), 16);
  // Collapsing drops the height from 558 to 73, turns the bar red and changes its caption. A
  // second toggle restores 558.
  w.ToggleCollapsed();
  EXPECT_EQ(w.height(), 73);
  EXPECT_EQ(w.collapse_bar().text(), QStringLiteral("Развернуть"));
  EXPECT_EQ(w.collapse_bar().palette().color(QPalette::Window), QColor(255, 0, 0));
  w.ToggleCollapsed();
  EXPECT_EQ(w.height(), 558);
  EXPECT_EQ(w.collapse_bar().text(), QStringLiteral("Свернуть"));
}

// The frame window is 800 by 600 with the stage filling it. Image2 is the bottom strip: 479 + 121
// = 600.
TEST(FrameWindowLayout, HasThePlayersGeometry) {
  FrameWindow window;
  EXPECT_EQ(window.size(), QSize(800, 600));
  stage::FrameStage& s = window.stage();
  EXPECT_EQ(s.geometry(), QRect(0, 0, 800, 600));
  EXPECT_EQ(s.findChild<QWidget*>(QStringLiteral("Image2"))->geometry(), QRect(0, 479, 800, 121));
  EXPECT_EQ(s.points_label()->text(), QStringLiteral("Очки: 0"));
  for (const char* name : {"PopupMenu1", "IMenu", "Lmenu"}) {
    // The three menus are found by their object names.
    EXPECT_NE(window.findChild<QMenu*>(QString::fromLatin1(name)), nullptr) << name;
  }
  // The text and picture menus share their first three items and differ only in the edit entries
  // that follow.
  EXPECT_EQ(MenuCaptions(window.text_menu()),
            (QStringList{"Создать текстовый объект", "Создать графический объект", "-",
                         "Настройка шрифта", "Изменить текст", "Переместить", "Удалить"}));
  EXPECT_EQ(MenuCaptions(window.picture_menu()),
            (QStringList{"Создать текстовый объект", "Создать графический объект", "-",
                         "Изменить изображение", "Переместить", "Удалить"}));
  // The picture drag timer has a 10 ms interval, and the text drag timer is not running when the
  // window opens.
  EXPECT_EQ(window.picture_drag_timer().interval(), 10);
  EXPECT_FALSE(window.text_drag_timer().isActive());
}

}  // namespace
}  // namespace editor
