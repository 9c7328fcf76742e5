/*
 * Builds EditorMainWindow and FrameWindow on their own, without a workspace or application. It
 * checks their titles, sizes, menu contents, panel switching, collapse bar, colours and layout.
 * MenuCaptions flattens a menu into its action texts, with "-" for each separator, so a whole menu
 * compares as one list. The fixture's Window() makes a fresh main window from given preferences
 * each time it is called.
 */
#include "editor/shell/editor_main_window.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "editor/shell/frame_tree_view.h"
#include "editor/widgets/frame_window.h"
#include "stage/frame_stage.h"
#include "stage/hover_label.h"

namespace editor {
namespace {

// Only one level is read: a submenu shows as its own action's text and is not expanded.
QStringList MenuCaptions(const QMenu* menu) {
  QStringList captions;
  for (const QAction* action : menu->actions()) {
    captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  return captions;
}

class MainWindowTest : public testing::Test {
 protected:
  // Replacing `window` destroys the previous window, so a reference taken from an earlier call
  // dangles afterwards.
  EditorMainWindow& Window(const EditorPreferences& preferences = {}) {
    window = std::make_unique<EditorMainWindow>(preferences, colours);
    return *window;
  }
  gamedata::ColourResolver colours;
  std::unique_ptr<EditorMainWindow> window;
};

TEST_F(MainWindowTest, StartsWithoutAProject) {
  EditorMainWindow& w = Window();
  // The title is the project name, or the no-project caption, followed by "-:-" and the version.
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Проект не открыт -:- Версия 1.1"));
  EXPECT_EQ(w.size(), QSize(410, 558));
  EXPECT_EQ(w.minimumWidth(), 309);
  EXPECT_EQ(w.maximumHeight(), 558);
  EXPECT_FALSE(w.frame_tree().isEnabled());
  EXPECT_FALSE(w.panel(PanelId::kFrame).isEnabled());
  EXPECT_FALSE(w.panel(PanelId::kFrame).isHidden());
  for (const PanelId id : {PanelId::kText, PanelId::kActions, PanelId::kObjects}) {
    EXPECT_TRUE(w.panel(id).isHidden());
  }
  EXPECT_EQ(w.panel(PanelId::kFrame).width(), 185);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);

  // Showing a project's state enables the frame tree and the frame panel and puts the name in the
  // title.
  w.ShowProjectState(QStringLiteral("Сказка"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Сказка -:- Версия 1.1"));
  EXPECT_TRUE(w.frame_tree().isEnabled());
  EXPECT_TRUE(w.panel(PanelId::kFrame).isEnabled());
}

TEST_F(MainWindowTest, MenusHoldEveryItemInOrder) {
  EditorMainWindow& w = Window();
  QStringList titles;
  // The menu bar's actions are its top-level menus; menu_of(i) takes the i-th one's menu.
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
  EXPECT_EQ(MenuCaptions(menu_of(3)),
            (QStringList{"Настройки", "Тест игры", "Проверить игру", "Карта сюжета"}));
  EXPECT_EQ(MenuCaptions(menu_of(4)),
            (QStringList{"Настройка", "Справка", "Сайт", "О программе", "Проверить версию"}));
  // The tree's popup holds the same items, in the same order, as the frame menu.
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
  // Once enabled, a tab shows its panel in place of the frame panel.
  w.panel(PanelId::kFrame).tab_button(PanelId::kActions)->click();
  EXPECT_FALSE(w.panel(PanelId::kActions).isHidden());
  EXPECT_TRUE(w.panel(PanelId::kFrame).isHidden());

  EditorPreferences all;
  all.all_panels = true;
  // With all panels shown side by side the window widens to 980, every panel is visible, the tab
  // buttons are hidden and each variables button is shown.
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
  // Collapsing leaves a 73-pixel-high window with a red bar; toggling again restores the full 558
  // height and the caption.
  w.ToggleCollapsed();
  EXPECT_EQ(w.height(), 73);
  EXPECT_EQ(w.collapse_bar().text(), QStringLiteral("Развернуть"));
  EXPECT_EQ(w.collapse_bar().palette().color(QPalette::Window), QColor(255, 0, 0));
  w.ToggleCollapsed();
  EXPECT_EQ(w.height(), 558);
  EXPECT_EQ(w.collapse_bar().text(), QStringLiteral("Свернуть"));
}

TEST_F(MainWindowTest, TreeOnTheLeftPanelsDockedRightBarAlongTheBottom) {
  EditorPreferences preferences;
  // Colours are stored with red in the lowest byte, so this value is red 0xaa, green 0xbb, blue
  // 0xcc, which the tree's base colour is checked against below.
  preferences.tree_colour = 0x00ccbbaa;  // red in the lowest byte
  EditorMainWindow& w = Window(preferences);
  // Shown so the layout gives the children real geometry.
  w.show();
  const QWidget* central = w.centralWidget();
  const QRect panel = w.panel(PanelId::kFrame).geometry();
  const QRect tree = w.frame_tree().geometry();
  EXPECT_EQ(panel.width(), 185);
  // The panel's right edge maps to x 410, the window's width, so the panel is docked right. The
  // tree fills the remaining 225 pixels from x 0.
  EXPECT_EQ(w.panel(PanelId::kFrame).mapTo(central, QPoint(185, 0)).x(), 410);
  EXPECT_EQ(tree.width(), 410 - 185);
  EXPECT_EQ(w.frame_tree().mapTo(central, QPoint(0, 0)).x(), 0);
  const QRect bar = w.collapse_bar().geometry();
  EXPECT_EQ(bar.width(), 410);
  // The bar spans the whole width and ends on the central widget's last row.
  EXPECT_EQ(bar.bottom(), central->height() - 1);
  EXPECT_EQ(w.collapse_bar().font().pixelSize(), 13);
  EXPECT_TRUE(w.collapse_bar().font().bold());
  EXPECT_EQ(w.palette().color(QPalette::Window), QColor(240, 251, 255));
  EXPECT_EQ(w.font().pixelSize(), 11);
  EXPECT_EQ(w.frame_tree().palette().color(QPalette::Base), QColor(0xaa, 0xbb, 0xcc));
  gamedata::ColourResolver resolver;
  const gamedata::Rgb light = resolver.Resolve(kColour3DLight);
  EXPECT_EQ(w.panel(PanelId::kText).palette().color(QPalette::Window),
            QColor(light.red, light.green, light.blue));
  // The hidden button row behind the frame commands.
  EXPECT_NE(w.findChild<QPushButton*>(QStringLiteral("Button3")), nullptr);
  EXPECT_NE(w.findChild<QPushButton*>(QStringLiteral("Button2")), nullptr);
  EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("TreeButtons"))->isVisible());
}

// The first colour is in force before ToggleCollapsed, the second after.
TEST_F(MainWindowTest, TheCollapseBarCaptionStaysReadableOnItsColour) {
  EditorPreferences preferences;
  // Red 0, green 0 and blue 0x80 make a dark background, so the caption is white.
  preferences.collapse_colour = 0x00800000;  // dark blue
  // Red 0xff, green 0xff and blue 0x80 make a light background, so the caption is black.
  preferences.expand_colour = 0x0080ffff;    // light yellow
  EditorMainWindow& w = Window(preferences);
  EXPECT_EQ(w.collapse_bar().palette().color(QPalette::WindowText), QColor(Qt::white));
  w.ToggleCollapsed();
  EXPECT_EQ(w.collapse_bar().palette().color(QPalette::WindowText), QColor(Qt::black));
}

// Staying on top is the default, as StartsWithoutAProject shows, so only an explicit false turns
// it off.
TEST_F(MainWindowTest, StaysOnTopOnlyWhenThePreferencesSaySo) {
  EditorPreferences normal;
  normal.stay_on_top = false;
  EXPECT_FALSE(Window(normal).windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(FrameWindowLayout, HasThePlayersGeometry) {
  FrameWindow window;
  EXPECT_EQ(window.size(), QSize(800, 600));
  stage::FrameStage& s = window.stage();
  EXPECT_EQ(s.geometry(), QRect(0, 0, 800, 600));
  // The bottom strip starts at row 479 and is 121 high, so it ends on row 599, the stage's last.
  EXPECT_EQ(s.findChild<QWidget*>(QStringLiteral("Image2"))->geometry(), QRect(0, 479, 800, 121));
  EXPECT_EQ(s.points_label()->text(), QStringLiteral("Очки: 0"));
  for (const char* name : {"PopupMenu1", "IMenu", "Lmenu"}) {
    EXPECT_NE(window.findChild<QMenu*>(QString::fromLatin1(name)), nullptr) << name;
  }
  EXPECT_EQ(MenuCaptions(window.text_menu()),
            (QStringList{"Создать текстовый объект", "Создать графический объект", "-",
                         "Настройка шрифта", "Изменить текст", "Переместить", "Удалить"}));
  EXPECT_EQ(MenuCaptions(window.picture_menu()),
            (QStringList{"Создать текстовый объект", "Создать графический объект", "-",
                         "Изменить изображение", "Переместить", "Удалить"}));
  EXPECT_EQ(MenuCaptions(window.background_menu()),
            (QStringList{"Создать текстовый объект", "Создать графический объект"}));
  // Both drag timers tick every 10 ms but stay idle until a drag starts.
  EXPECT_EQ(window.picture_drag_timer().interval(), 10);
  EXPECT_EQ(window.text_drag_timer().interval(), 10);
  EXPECT_FALSE(window.picture_drag_timer().isActive());
  EXPECT_FALSE(window.text_drag_timer().isActive());
  EXPECT_EQ(s.findChild<QWidget*>(QStringLiteral("Label4"))->pos(), QPoint(8, 8));
  EXPECT_EQ(s.findChild<QWidget*>(QStringLiteral("Label3"))->pos(), QPoint(24, 32));
}

TEST(FrameWindowLayout, ClearingKeepsTheProjectsPointsDisplay) {
  FrameWindow window;
  // The false argument hides the points label.
  window.SetPointsDisplay(QStringLiteral("Золото: 0"), QColor(255, 0, 0), false);
  window.stage().SetPointsText(QStringLiteral("Золото: 7"));
  window.stage().SetBackgroundColour(QColor(10, 20, 30));
  // Clearing restores the text given to SetPointsDisplay, not the one set later on the stage,
  // keeps the label hidden and turns the background black.
  window.ClearPreview();
  EXPECT_EQ(window.stage().points_label()->text(), QStringLiteral("Золото: 0"));
  EXPECT_TRUE(window.stage().points_label()->isHidden());
  EXPECT_EQ(window.palette().color(QPalette::Window), QColor(Qt::black));
}

}  // namespace
}  // namespace editor
