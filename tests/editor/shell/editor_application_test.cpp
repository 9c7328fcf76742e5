/*
 * Drives EditorApplication as a user would under a Qt test run. The fixture builds an installation
 * folder with two projects, and Start() creates a Workspace over it plus an application wired to
 * silent audio and scripted dialogs. Tests then trigger menus, the project manager, key events and
 * window closes, and check windows, titles and the workspace state. ScriptedDialogs records every
 * question and hands back answers queued in advance, so each confirmation's text, icon and default
 * can be checked and its branch chosen. AddressCatcher takes over the "file" URL scheme so opened
 * help pages are captured rather than launched. The last test builds an about window on its own,
 * without the fixture.
 */
#include "editor/shell/editor_application.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

#include "editor/session/workspace.h"
#include "editor/shell/about_window.h"
#include "editor/shell/editor_main_window.h"
#include "editor/shell/frame_tree_view.h"
#include "editor/shell/message_window.h"
#include "editor/shell/project_manager_window.h"
#include "editor/widgets/dialogs.h"
#include "editor/widgets/frame_window.h"
#include "editor/widgets/project_view.h"
#include "gamedata/ini_file.h"
#include "stage/frame_stage.h"
#include "stage/hover_label.h"
#include "tests/editor/support/installation_fixture.h"
#include "tests/editor/support/scripted_dialogs.h"

namespace editor {
namespace {

using editor_testing::InstallationFixture;
using editor_testing::ScriptedDialogs;

// Satisfies the audio sink the application needs while discarding every play and stop request, so
// no test depends on sound output.
class SilentAudio : public gamedata::AudioSink {
 public:
  void Play(int, const std::filesystem::path&, bool) override {}
  void Stop(int) override {}
};

// Takes the addresses the editor hands to the desktop.
class AddressCatcher : public QObject {
  Q_OBJECT

 public:
  // Registering for the "file" scheme sends every local-file QDesktopServices::openUrl to Open by
  // slot name. The destructor unregisters so later tests get the default handling back. A second
  // catcher alive at the same time would replace this one's registration.
  AddressCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~AddressCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  // Every URL handed to Open, in call order, so tests can compare the whole sequence.
  QList<QUrl> opened;

 public slots:
  // Must stay a slot: the handler is looked up by the name "Open" through the meta-object system,
  // not by a direct call.
  void Open(const QUrl& address) { opened << address; }
};

// Records what it is shown, and what was selected at that moment.
class RecordingProjectView : public ProjectView {
 public:
  // Keeps a reference to the workspace so that each ShowProject can note which frame was selected
  // at that instant. The workspace must outlive this view.
  explicit RecordingProjectView(const Workspace& workspace) : workspace_(workspace) {}
  void ShowProject(const Project& project) override {
    // Entries read "Name@index", for example "Сказка@-1" when no frame is selected yet. This lets
    // a test prove that views were told before the first frame was loaded.
    shown.push_back(project.name() + "@" + std::to_string(workspace_.selected_frame()));
  }
  void ClearProject() override { shown.push_back("cleared"); }
  std::vector<std::string> shown;

 private:
  const Workspace& workspace_;
};

class EditorApplicationTest : public testing::Test {
 protected:
  // Runs before every test body. Tests rely on "Сказка" being manager row 0, with three frame
  // lines and a settings file, and on "Пустой" being row 1, with no frames and no settings file.
  EditorApplicationTest() {
    fixture.AddProject("Сказка", {"Пролог", "\tВстреча", "Глава"});
    // Gives the points caption and colour. With these lines, opening shows "Золото: 0" in
    // QColor(255, 0, 0). A project without this file falls back to "Очки: 0".
    fixture.folder.WriteText("Игры/Сказка/Настройки.ini",
                             "[вывод]\r\nочкитекст=Золото:\r\nочкицвет=255\r\n");
    fixture.AddProject("Пустой", {});
  }

  // Deferred to the test body so a test can first change the fixture's files (remove the frame
  // list, write a journal, write settings) and have them read at start-up. The workspace is built
  // first because the application is constructed from it.
  EditorApplication& Start() {
    workspace = std::make_unique<Workspace>(fixture.installation());
    app = std::make_unique<EditorApplication>(*workspace, audio, &dialogs);
    app->Start();
    return *app;
  }

  // Opens a listed project the way the author does: the manager, its row,
  // "Выбрать", Yes.
  void OpenFromManager(int row) {
    // Requires Start() to have run, since app is null until then.
    app->main_window().menu().open_project->trigger();
    app->project_manager().SelectRow(row);
    // Queued before the click because the click asks its question straight away and consumes the
    // next queued answer.
    dialogs.answers.push_back(true);
    app->project_manager().choose_button()->click();
  }

  // The stage's points label exists even while the frame window is hidden, so empty and closed
  // projects can be checked too.
  QString PointsText() { return app->frame_window().stage().points_label()->text(); }

  // Declared before workspace and app because both are built from it. Members are destroyed in
  // reverse order, so app goes first, then workspace, then the fixture.
  InstallationFixture fixture;
  SilentAudio audio;
  ScriptedDialogs dialogs;
  std::unique_ptr<Workspace> workspace;
  std::unique_ptr<EditorApplication> app;
};

// Before any project is opened: only the main window shows, the manager already lists both
// projects, and undo and redo are disabled.
TEST_F(EditorApplicationTest, StartsWithOnlyTheMainWindowVisible) {
  EditorApplication& a = Start();
  EXPECT_TRUE(a.main_window().isVisible());
  EXPECT_EQ(a.main_window().windowTitle(), QStringLiteral("Проект не открыт -:- Версия 1.1"));
  EXPECT_FALSE(a.project_manager().isVisible());
  EXPECT_FALSE(a.about_window().isVisible());
  EXPECT_FALSE(a.frame_window().isVisible());
  EXPECT_FALSE(a.message_window().isVisible());
  EXPECT_EQ(a.project_manager().list().count(), 2);
  EXPECT_FALSE(a.main_window().menu().undo->isEnabled());
  EXPECT_FALSE(a.main_window().menu().redo->isEnabled());
}

TEST_F(EditorApplicationTest, OpeningShowsTheProjectAndItsFirstFrame) {
  EditorApplication& a = Start();
  // Registered after Start but before opening, so it sees the first ShowProject call.
  RecordingProjectView view(*workspace);
  a.AddProjectView(view);
  OpenFromManager(0);
  EXPECT_EQ(dialogs.questions.back().text, QStringLiteral("Открыть проект: Сказка ?"));
  EditorMainWindow& main = a.main_window();
  EXPECT_EQ(main.windowTitle(), QStringLiteral("Сказка -:- Версия 1.1"));
  EXPECT_TRUE(main.frame_tree().isEnabled());
  EXPECT_TRUE(main.panel(PanelId::kFrame).isEnabled());
  EXPECT_EQ(main.frame_tree().item_count(), 3);
  EXPECT_EQ(main.frame_tree().selected_index(), 0);
  // The stored selection path joins the frames folder and the frame name with a backslash.
  EXPECT_EQ(workspace->state().selected_frame_path, "Кадры\\Пролог");
  EXPECT_FALSE(a.project_manager().isVisible());
  EXPECT_TRUE(a.frame_window().isVisible());
  EXPECT_EQ(a.frame_window().windowTitle(), QStringLiteral("Пролог"));
  EXPECT_TRUE(main.isVisible());
  // The project's points display, kept while frames are loaded.
  EXPECT_EQ(PointsText(), QStringLiteral("Золото: 0"));
  EXPECT_EQ(a.frame_window().stage().points_label()->palette().color(QPalette::WindowText),
            QColor(255, 0, 0));
  // Project views are told after the tree is filled, before the first frame.
  EXPECT_EQ(view.shown, (std::vector<std::string>{"Сказка@-1"}));
}

// The empty project's tree shows a hint, and that hint must go away once a project with frames is
// opened in the same application.
TEST_F(EditorApplicationTest, AProjectWithoutFramesOpensWithoutTheFrameWindow) {
  EditorApplication& a = Start();
  OpenFromManager(1);
  EXPECT_EQ(a.main_window().windowTitle(), QStringLiteral("Пустой -:- Версия 1.1"));
  EXPECT_EQ(a.main_window().frame_tree().item_count(), 0);
  EXPECT_FALSE(a.frame_window().isVisible());
  // Default caption, because "Пустой" has no settings file of its own.
  EXPECT_EQ(PointsText(), QStringLiteral("Очки: 0"));
  // The empty tree says what to do first; a project with frames does not.
  const QLabel* hint = a.main_window().frame_tree().shown_hint();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->text().contains(QStringLiteral("«Кадр» → «Новый кадр»")));
  OpenFromManager(0);
  EXPECT_EQ(a.main_window().frame_tree().shown_hint(), nullptr);
}

TEST_F(EditorApplicationTest, AMissingFrameListIsToldAndTheProjectIsNotOpened) {
  // Removed before Start so the workspace never sees the frame list. The open must then be refused
  // with a message naming the file.
  std::filesystem::remove(fixture.folder / "Игры/Сказка/Кадры.txt");
  EditorApplication& a = Start();
  OpenFromManager(0);
  EXPECT_EQ(a.main_window().windowTitle(), QStringLiteral("Проект не открыт -:- Версия 1.1"));
  EXPECT_FALSE(workspace->has_project());
  EXPECT_TRUE(a.message_window().isVisible());
  EXPECT_TRUE(a.message_window().text().contains(QStringLiteral("Кадры.txt")));
}

TEST_F(EditorApplicationTest, AnInterruptedChangeThatCannotBeCompletedIsToldAtOpening) {
  // Text that is not a valid journal. The project still opens, but its edit_refusal is not ok, and
  // a message is shown.
  fixture.folder.WriteBytes("Игры/Сказка/.razvilka-journal", "не журнал\n");
  EditorApplication& a = Start();
  OpenFromManager(0);
  ASSERT_TRUE(workspace->has_project());
  EXPECT_FALSE(workspace->project().edit_refusal().ok());
  EXPECT_TRUE(a.message_window().isVisible());
  // The message window breaks long lines, at spaces or within words.
  QString told = a.message_window().text();
  // Stripping newlines and spaces makes the check independent of where the message window wrapped
  // the text.
  told.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
  EXPECT_TRUE(told.contains(QStringLiteral("толькодлячтения"))) << told.toStdString();
}

TEST_F(EditorApplicationTest, AFrameWhoseLineIsNoFolderNameIsGreyedAndSaysWhyWhenChosen) {
  // The second line climbs out of the project folder, so it cannot name a frame folder. It still
  // becomes a tree item, but it carries a reason.
  fixture.folder.WriteLines("Игры/Сказка/Кадры.txt", {"Пролог", "../../x"});
  EditorApplication& a = Start();
  OpenFromManager(0);
  FrameTreeView& tree = a.main_window().frame_tree();
  ASSERT_EQ(tree.item_count(), 2);
  EXPECT_TRUE(tree.item_at(0)->toolTip(0).isEmpty());
  const QString why = tree.item_at(1)->toolTip(0);
  EXPECT_TRUE(why.contains(QStringLiteral("../../x")));
  // The tooltip and the accessible description hold the same reason, so screen-reader users hear
  // it as well.
  EXPECT_EQ(tree.item_at(1)->data(0, Qt::AccessibleDescriptionRole).toString(), why);
  tree.setCurrentItem(tree.item_at(1));
  EXPECT_TRUE(a.message_window().isVisible());
  // The message window breaks long lines.
  EXPECT_TRUE(a.message_window().text().contains(QStringLiteral("../../x")));
  // Only the first wrapped line of the message is compared, because wrapping changes the rest.
  EXPECT_TRUE(why.startsWith(a.message_window().text().section(QLatin1Char('\n'), 0, 0)));
}

TEST_F(EditorApplicationTest, OpeningAnotherProjectReplacesTheOpenOneWithoutAQuestion) {
  EditorApplication& a = Start();
  OpenFromManager(0);
  // Counted before the second open. Exactly one new question afterwards shows that replacing an
  // open project asks nothing about closing it.
  const std::size_t asked = dialogs.questions.size();
  OpenFromManager(1);
  EXPECT_EQ(dialogs.questions.size(), asked + 1);  // only "Открыть проект: ..."
  EXPECT_EQ(workspace->state().open_project_name, "Пустой");
  EXPECT_EQ(a.main_window().frame_tree().item_count(), 0);
  EXPECT_FALSE(a.frame_window().isVisible());
}

TEST_F(EditorApplicationTest, ClosingAsksAndNoKeepsEverything) {
  EditorApplication& a = Start();
  OpenFromManager(0);
  // Frame 2 is selected so that a kept selection can be told apart from a reset one.
  workspace->SelectFrame(2);
  // Replaces the whole queue, so the close question is answered No.
  dialogs.answers = {false};
  a.main_window().menu().close_project->trigger();
  EXPECT_EQ(dialogs.questions.back().text, QStringLiteral("Закрыть проект?"));
  EXPECT_EQ(workspace->state().open_project_name, "Сказка");
  EXPECT_EQ(a.main_window().frame_tree().selected_index(), 2);
  EXPECT_TRUE(a.frame_window().isVisible());

  dialogs.answers = {true};
  a.main_window().menu().close_project->trigger();
  EditorMainWindow& main = a.main_window();
  EXPECT_EQ(main.windowTitle(), QStringLiteral("Проект не открыт -:- Версия 1.1"));
  EXPECT_EQ(workspace->state().selected_frame_path, "");
  EXPECT_FALSE(main.frame_tree().isEnabled());
  EXPECT_EQ(main.frame_tree().item_count(), 0);
  EXPECT_FALSE(main.panel(PanelId::kFrame).isEnabled());
  EXPECT_FALSE(a.frame_window().isVisible());
  EXPECT_EQ(PointsText(), QStringLiteral("Очки: 0"));
}

TEST_F(EditorApplicationTest, ClosingInAllPanelsModeLeavesOnlyTheFramePanel) {
  // With vse=1 the main window starts 980 wide with all panels. After closing, only the frame
  // panel may remain unhidden.
  fixture.folder.WriteText("Системная/настройки.ini", "[pokaz]\r\nvse=1\r\n");
  EditorApplication& a = Start();
  EXPECT_EQ(a.main_window().width(), 980);
  OpenFromManager(0);
  dialogs.answers = {true};
  a.main_window().menu().close_project->trigger();
  EXPECT_FALSE(a.main_window().panel(PanelId::kFrame).isHidden());
  for (const PanelId id : {PanelId::kText, PanelId::kActions, PanelId::kObjects}) {
    EXPECT_TRUE(a.main_window().panel(id).isHidden());
  }
}

TEST_F(EditorApplicationTest, LeavingAsksAndNoKeepsTheProgram) {
  EditorApplication& a = Start();
  // Counts finished signals to prove the program did not end.
  QSignalSpy finished(&a, &EditorApplication::finished);
  dialogs.answers = {false};
  a.main_window().menu().exit->trigger();
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0].text, QStringLiteral("Закрыть программу?"));
  EXPECT_EQ(dialogs.questions[0].icon, Dialogs::Icon::kNone);
  // Esc or a hasty Enter keeps the program.
  EXPECT_EQ(dialogs.questions[0].answer, Dialogs::Default::kNo);
  EXPECT_EQ(finished.count(), 0);
  EXPECT_TRUE(a.main_window().isVisible());

  OpenFromManager(0);
  dialogs.answers = {false};
  // Focus is cleared so that Escape reaches the main window itself. Escape inside a field is
  // handled differently, as the field test below shows.
  if (QWidget* focused = a.main_window().focusWidget()) {
    focused->clearFocus();
  }
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&a.main_window(), &escape);
  // With a project open, the leave question names that project.
  EXPECT_EQ(dialogs.questions.back().text,
            QStringLiteral("Закрыть программу и открытый в ней проект: Сказка"));
  // Closing the window goes through the same question. The queued No leaves the window visible and
  // emits no finished.
  a.main_window().close();  // the close box asks too
  EXPECT_EQ(dialogs.questions.back().text,
            QStringLiteral("Закрыть программу и открытый в ней проект: Сказка"));
  EXPECT_TRUE(a.main_window().isVisible());
  EXPECT_EQ(finished.count(), 0);
}

// Every control of every window a screen reader names, and no two buttons
// side by side share a name.
TEST_F(EditorApplicationTest, EveryControlHasAnAccessibleName) {
  EditorApplication& a = Start();
  OpenFromManager(0);
  std::vector<std::string> unnamed;
  std::map<std::pair<QWidget*, QString>, int> button_names;
  // Walks every widget in the process, not only the application's windows, hence the filtering
  // below.
  for (QWidget* widget : QApplication::allWidgets()) {
    const bool control = qobject_cast<QAbstractButton*>(widget) != nullptr ||
                         qobject_cast<QComboBox*>(widget) != nullptr ||
                         qobject_cast<QLineEdit*>(widget) != nullptr;
    if (!control || widget->objectName().startsWith(QStringLiteral("qt_")) ||
        widget->window()->objectName().isEmpty()) {
      continue;  // Qt's own parts, and the parts of combo boxes and dialogs
    }
    // Asks the accessibility layer, as a screen reader would, rather than reading accessibleName
    // directly.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    const QString name = accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
    if (name.trimmed().isEmpty()) {
      unnamed.push_back(widget->window()->objectName().toStdString() + "/" +
                        widget->objectName().toStdString());
    }
    if (qobject_cast<QAbstractButton*>(widget) != nullptr && !name.isEmpty()) {
      // Keyed by parent widget and name, so equal names in different containers are allowed. Any
      // count above 1 fails below.
      ++button_names[{widget->parentWidget(), name}];
    }
  }
  EXPECT_EQ(unnamed, std::vector<std::string>{});
  for (const auto& [place, count] : button_names) {
    EXPECT_EQ(count, 1) << place.second.toStdString();
  }
  (void)a;
}

// Esc in a field is a slip of the hand there, not a wish to leave.
TEST_F(EditorApplicationTest, EscInAFieldDoesNotAskToLeave) {
  EditorApplication& a = Start();
  OpenFromManager(0);
  // Looked up by object name. The test fails early if no such field exists after opening.
  auto* field = a.main_window().findChild<QLineEdit*>(QStringLiteral("Edit2"));
  ASSERT_NE(field, nullptr);
  field->setFocus();
  const std::size_t asked = dialogs.questions.size();
  // The key goes to the focused field. The question count must not grow.
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(dialogs.questions.size(), asked);
}

// Built without a parent. With kNo, Enter and Esc both land on the No button; with kYes, the
// default button is the Yes one.
TEST(ConfirmBox, TheDefaultAnswerIsTheOneAskedFor) {
  const auto safe = MakeConfirmBox(nullptr, QStringLiteral("Закрыть программу?"),
                                   Dialogs::Icon::kNone, Dialogs::Default::kNo);
  ASSERT_NE(safe->defaultButton(), nullptr);
  EXPECT_EQ(safe->defaultButton()->text(), QStringLiteral("Нет"));
  EXPECT_EQ(safe->escapeButton(), safe->defaultButton());
  const auto yes = MakeConfirmBox(nullptr, QStringLiteral("Открыть проект?"),
                                  Dialogs::Icon::kQuestion, Dialogs::Default::kYes);
  EXPECT_EQ(yes->defaultButton()->text(), QStringLiteral("Да"));
}

TEST_F(EditorApplicationTest, LeavingKeepsTheMainWindowsPlacementWhenAsked) {
  // save=1 makes leaving write the main window's placement into the Form1 section.
  fixture.folder.WriteText("Системная/настройки.ini", "[pokaz]\r\nsave=1\r\n");
  EditorApplication& a = Start();
  QSignalSpy finished(&a, &EditorApplication::finished);
  a.main_window().move(40, 50);
  dialogs.answers = {true};
  a.main_window().menu().exit->trigger();
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(a.main_window().isVisible());
  const auto file = fixture.folder / "Системная/настройки.ini";
  // Left is compared with placement() rather than the requested 40, so the test holds wherever the
  // window system put the window.
  EXPECT_EQ(gamedata::IniReadInt(file, "Form1", "Left", -1), a.main_window().placement().left);
  // 410 by 558 is the main window's size with only the frame panel showing and not collapsed; the
  // settings tests see the same figures.
  EXPECT_EQ(gamedata::IniReadInt(file, "Form1", "Width", -1), 410);
  EXPECT_EQ(gamedata::IniReadInt(file, "Form1", "Height", -1), 558);
}

TEST_F(EditorApplicationTest, StartUpTakesTheKeptPositionAndHeightButNotTheWidth) {
  fixture.folder.WriteText("Системная/настройки.ini",
                           "[pokaz]\r\nsave=1\r\n[Form1]\r\nLeft=30\r\nTop=40\r\nWidth=700\r\n"
                           "Height=300\r\n");
  EditorApplication& a = Start();
  // Left, top and height come from the file, but the stored width 700 is ignored and the width
  // stays 410.
  EXPECT_EQ(a.main_window().placement(), (WindowPlacement{30, 40, 410, 300}));
}

TEST_F(EditorApplicationTest, TheFrameMenuNeedsASelectedFrameButThePopupDoesNot) {
  EditorApplication& a = Start();
  // The main menu item refuses with a message when no frame is selected. The tree popup's item
  // shows the frame window anyway.
  a.main_window().menu().frame.show_frame_window->trigger();
  EXPECT_TRUE(a.message_window().isVisible());
  EXPECT_EQ(a.message_window().text(), QStringLiteral("Кадр не выбран!"));
  EXPECT_FALSE(a.frame_window().isVisible());
  a.main_window().tree_menu().show_frame_window->trigger();
  EXPECT_TRUE(a.frame_window().isVisible());
}

TEST_F(EditorApplicationTest, TheFrameWindowTakesItsKeptPlaceWhenFirstShownAndKeepsItOnClose) {
  fixture.folder.WriteText("Системная/настройки.ini",
                           "[pokaz]\r\nsave=1\r\n[Form8]\r\nLeft=33\r\nTop=44\r\n");
  EditorApplication& a = Start();
  OpenFromManager(0);
  // The position comes from Form8. The size stays 800 by 600 because the file holds no size.
  EXPECT_EQ(a.frame_window().pos(), QPoint(33, 44));
  EXPECT_EQ(a.frame_window().size(), QSize(800, 600));
  a.frame_window().move(70, 80);
  // Closing the frame window writes its placement, including the width, to the file.
  a.frame_window().close();
  EXPECT_FALSE(a.frame_window().isVisible());
  const auto file = fixture.folder / "Системная/настройки.ini";
  EXPECT_EQ(gamedata::IniReadInt(file, "Form8", "Left", -1), a.frame_window().placement().left);
  EXPECT_EQ(gamedata::IniReadInt(file, "Form8", "Width", -1), 800);
  // Shown again, it stays where the author put it.
  a.main_window().tree_menu().show_frame_window->trigger();
  // Showing it again keeps the position set during this run and does not re-read the file.
  EXPECT_EQ(a.frame_window().pos(), QPoint(70, 80));
}

TEST_F(EditorApplicationTest, HelpSiteAndVersionOpenTheHelpPage) {
  EditorApplication& a = Start();
  AddressCatcher desktop;
  const QUrl help =
      QUrl::fromLocalFile(QString::fromStdString((fixture.folder / "Справка/index.html").string()));
  // Help opens the local index.html under the installation's help folder and shows no message.
  a.main_window().menu().help->trigger();
  EXPECT_EQ(desktop.opened, (QList<QUrl>{help}));
  EXPECT_FALSE(a.message_window().isVisible());
  for (QAction* item : {a.main_window().menu().site, a.main_window().menu().check_version}) {
    // Reset before each item so that each one's URL and message are checked on their own.
    a.message_window().hide();
    desktop.opened.clear();
    item->trigger();
    EXPECT_EQ(desktop.opened, (QList<QUrl>{help})) << item->text().toStdString();
    EXPECT_TRUE(a.message_window().isVisible());
    EXPECT_EQ(a.message_window().text(), QStringLiteral("Развилка, конструктор игр. Версия 1.1."));
  }
}

TEST_F(EditorApplicationTest, TheAboutWindowLinksLeadIntoTheHelpPage) {
  EditorApplication& a = Start();
  AddressCatcher desktop;
  a.main_window().menu().about->trigger();
  AboutWindow& about = a.about_window();
  EXPECT_TRUE(about.isVisible());
  EXPECT_EQ(about.windowTitle(), QStringLiteral("О программе"));
  EXPECT_EQ(about.size(), QSize(400, 202));
  EXPECT_TRUE(about.windowFlags() & Qt::WindowStaysOnTopHint);
  // Each of the three links opens the local help page. Only the third carries the fragment "faq".
  for (QLabel* link : {about.author_link(), about.site_link(), about.forum_link()}) {
    QTest::mouseClick(link, Qt::LeftButton);
  }
  ASSERT_EQ(desktop.opened.size(), 3);
  for (const QUrl& address : desktop.opened) {
    EXPECT_TRUE(address.isLocalFile());
    EXPECT_TRUE(address.toLocalFile().endsWith(QStringLiteral("Справка/index.html")));
  }
  EXPECT_EQ(desktop.opened[2].fragment(), QStringLiteral("faq"));
  about.close_button()->click();
  EXPECT_FALSE(about.isVisible());
}

TEST_F(EditorApplicationTest, WithoutATrayMinimisingKeepsTheWindowReachable) {
  EditorApplication& a = Start();
  // The offscreen platform offers no tray icon, so HideIntoTray must minimise the window and leave
  // it visible.
  ASSERT_EQ(a.main_window().tray_icon(), nullptr);  // the offscreen desktop has none
  a.main_window().HideIntoTray();
  EXPECT_TRUE(a.main_window().isMinimized());
  EXPECT_TRUE(a.main_window().isVisible());
}

TEST(AboutWindowLayout, TextsInSixteenPixelsLinksThatLookLikeLinks) {
  AboutWindow about;
  about.show();
  const QRect inside = about.rect();
  const QList<QLabel*> labels = about.findChildren<QLabel*>();
  // At least nine labels are expected. Each must lie inside the window, and any with text must use
  // 16-pixel type and have room for its size hint.
  ASSERT_GE(labels.size(), 9);
  for (const QLabel* label : labels) {
    EXPECT_TRUE(inside.contains(label->geometry())) << label->text().toStdString();
    if (!label->text().isEmpty()) {
      EXPECT_EQ(label->font().pixelSize(), 16) << label->text().toStdString();
      EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
    }
  }
  const QLabel* name = about.findChild<QLabel*>(QStringLiteral("ProgramName"));
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(name->font().bold());
  const QLabel* picture = about.findChild<QLabel*>(QStringLiteral("Image1"));
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->pixmap().isNull());
  EXPECT_TRUE(inside.contains(about.close_button()->geometry()));
  EXPECT_EQ(about.close_button()->text(), QStringLiteral("Закрыть"));
  for (const QLabel* link : {about.author_link(), about.site_link(), about.forum_link()}) {
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
  }
  EXPECT_TRUE(about.author_link()->styleSheet().contains(QStringLiteral("green")));
  EXPECT_TRUE(about.site_link()->styleSheet().contains(QStringLiteral("underline")));

  // A press that ends outside the link opens nothing.
  about.SetLinks(QUrl(QStringLiteral("file:///a")), QUrl(QStringLiteral("file:///b")),
                 QUrl(QStringLiteral("file:///c")));
  QSignalSpy opened(&about, &AboutWindow::linkActivated);
  // A release at (-5, -5), outside the label and with no press before it, must emit nothing. A
  // full click then emits exactly once.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-5, -5), QPointF(-5, -5), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(about.site_link(), &release);
  EXPECT_EQ(opened.count(), 0);
  QTest::mouseClick(about.site_link(), Qt::LeftButton);
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened[0][0].toUrl(), QUrl(QStringLiteral("file:///b")));
}

}  // namespace
}  // namespace editor

#include "editor_application_test.moc"
