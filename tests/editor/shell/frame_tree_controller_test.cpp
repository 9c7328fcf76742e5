/*
 * Drives the whole editor application over a temporary installation with one project, through its
 * main-menu and tree-popup actions, and checks the tree view, the selection, the frame list in
 * memory and on disk, the frame preview, the message window and the undo stack. Scripted dialogs
 * answer prompts and questions and record what was asked, so each test queues `texts` or `answers`
 * before it triggers an action. Test runs and builds swap the process starter and the folder
 * opener for lambdas that record their arguments instead of launching anything. Builds are awaited
 * through the buildFinished signal, because the click only starts them.
 */
#include "editor/shell/frame_tree_controller.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <deque>

#include "editor/model/messages.h"
#include "editor/session/workspace.h"
#include "editor/shell/build_exe_window.h"
#include "editor/shell/editor_application.h"
#include "editor/shell/editor_main_window.h"
#include "editor/shell/frame_tree_view.h"
#include "editor/shell/game_build_controller.h"
#include "editor/shell/message_window.h"
#include "editor/shell/test_run_controller.h"
#include "editor/widgets/frame_window.h"
#include "gamedata/ini_file.h"
#include "tests/editor/support/installation_fixture.h"
#include "tests/editor/support/scripted_dialogs.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::InstallationFixture;

// Audio sink whose Play and Stop do nothing, so the application can start without producing sound.
class SilentAudio : public gamedata::AudioSink {
 public:
  void Play(int, const fs::path&, bool) override {}
  void Stop(int) override {}
};

class EditorShellTest : public testing::Test {
 protected:
  EditorShellTest() {
    // The project's frame list: A with the subframes A1 and A2, then B, where a leading tab is one
    // level of nesting. Most expectations below are written against these four lines.
    fixture.AddProject("Сказка", {"A", "\tA1", "\tA2", "B"});
    workspace = std::make_unique<Workspace>(fixture.installation());
    app = std::make_unique<EditorApplication>(*workspace, audio, &dialogs);
    // Start runs before any project is open, so a test can trigger menu items in the no-project
    // state first and call Open afterwards.
    app->Start();
  }
  ~EditorShellTest() override {
    // The application was built on *workspace, so it is released first.
    app.reset();
    workspace.reset();
  }

  // What the build controller opens in the desktop's programs, recorded
  // instead; the last folder or page lands in `opened`.
  void RecordOpened(QString& opened) {
    // The lambda keeps a reference to `opened`, so that string must outlive every build the test
    // starts. Returning true reports the target as opened.
    app->game_build_controller().SetOpener([&opened](const QString& target) {
      opened = target;
      return true;
    });
  }

  // ASSERT_TRUE in a void helper only leaves this helper on failure; the calling test carries on.
  // Hiding both windows gives a known start, so a later isVisible check reflects only what the
  // tested action showed.
  void Open() {
    ASSERT_TRUE(workspace->OpenProject("Сказка").ok());
    app->frame_window().hide();
    app->message_window().hide();
  }
  EditorMainWindow& window() { return app->main_window(); }
  FrameTreeView& tree() { return window().frame_tree(); }
  const FrameMenuActions& menu() { return window().menu().frame; }
  const FrameMenuActions& popup() { return window().tree_menu(); }
  // What the tree view shows, as frame-list lines.
  QStringList Shown() {
    QStringList lines;
    // Items are read in the order item_at gives them. Each one is prefixed with one tab per
    // ancestor, so A1 under A reads "\tA1", the same form as a frame-list line.
    for (int i = 0; i < tree().item_count(); ++i) {
      QTreeWidgetItem* item = tree().item_at(i);
      int depth = 0;
      for (QTreeWidgetItem* up = item->parent(); up != nullptr; up = up->parent()) {
        ++depth;
      }
      lines << QString(depth, QLatin1Char('\t')) + item->text(0);
    }
    return lines;
  }
  QString SelectedText() {
    const int index = tree().selected_index();
    return index < 0 ? QString() : tree().item_at(index)->text(0);
  }
  void Select(const QString& name) {
    // Only the first item with the name is picked. When no item matches, FAIL() marks the test
    // failed and returns from this helper, not from the test.
    for (int i = 0; i < tree().item_count(); ++i) {
      if (tree().item_at(i)->text(0) == name) {
        tree().setCurrentItem(tree().item_at(i));  // as a click does
        return;
      }
    }
    FAIL() << name.toStdString();
  }
  // Besides returning the in-memory lines, this checks that the list file on disk loads to the
  // same tree. A comparison with Shown() therefore checks screen, memory and file at once.
  QStringList ListOnDisk() {
    QStringList lines;
    for (const std::string& line : workspace->project().tree().Lines()) {
      lines << QString::fromStdString(line);
    }
    EXPECT_EQ(FrameTree::Load(fixture.folder / "Игры/Сказка/Кадры.txt").tree,
              workspace->project().tree());
    return lines;
  }
  // The message window's text, its lines joined again.
  QString Message() {
    // A hidden message window gives an empty string, so tests that expect no message can compare
    // against an empty QString.
    return app->message_window().isVisible()
               ? app->message_window().text().remove(QLatin1Char('\n'))
               : QString();
  }

  // Declared first so the installation exists before the workspace is made from it; audio and
  // dialogs come before the application that uses them.
  InstallationFixture fixture;
  SilentAudio audio;
  editor_testing::ScriptedDialogs dialogs;
  std::unique_ptr<Workspace> workspace;
  std::unique_ptr<EditorApplication> app;
};

// With A selected, the new frame lands after A's whole subtree at A's own level, between A2 and B.
// Each prompt is recorded as title, label and proposed text joined by "|". Undo restores both the
// tree and the earlier selection.
TEST_F(EditorShellTest, ANewFrameIsShownSelectedLoadedAndWritten) {
  Open();
  Select("A");
  dialogs.texts = {QStringLiteral("C")};
  menu().new_frame->trigger();
  EXPECT_EQ(dialogs.prompts, (QStringList{"Добавление кадра|Введите имя:|Новый кадр"}));
  EXPECT_EQ(Shown(), (QStringList{"A", "\tA1", "\tA2", "C", "B"}));
  EXPECT_EQ(SelectedText(), "C");
  EXPECT_EQ(ListOnDisk(), Shown());
  EXPECT_EQ(workspace->state().selected_frame_path, "Кадры\\C");
  EXPECT_TRUE(app->frame_window().isVisible());
  EXPECT_EQ(app->frame_window().windowTitle(), "C");
  // Undo through the menu takes it back on screen too.
  window().menu().undo->trigger();
  EXPECT_EQ(Shown(), (QStringList{"A", "\tA1", "\tA2", "B"}));
  EXPECT_EQ(SelectedText(), "A");
}

// The menu item and the popup item each consume one queued name. The second subframe goes under
// the frame the first one left selected, so B2 ends up two levels deep under B1.
TEST_F(EditorShellTest, BothNewSubframeItemsRunTheSameCommand) {
  Open();
  Select("B");
  dialogs.texts = {QStringLiteral("B1"), QStringLiteral("B2")};
  menu().new_subframe->trigger();
  popup().new_subframe->trigger();
  EXPECT_EQ(dialogs.prompts.front(), "Добавление подкадра|Введите имя:|Новый подкадр");
  EXPECT_EQ(Shown(), (QStringList{"A", "\tA1", "\tA2", "B", "\tB1", "\t\tB2"}));
  EXPECT_EQ(SelectedText(), "B2");
  EXPECT_EQ(ListOnDisk(), Shown());
}

TEST_F(EditorShellTest, FoldedFramesStayFoldedButANewSubframeIsInSight) {
  Open();
  Select("B");
  // Item 0 is A. Folding it and then adding under B must leave A folded.
  tree().item_at(0)->setExpanded(false);
  dialogs.texts = {QStringLiteral("B1"), QStringLiteral("A3")};
  menu().new_subframe->trigger();
  EXPECT_FALSE(tree().item_at(0)->isExpanded());
  Select("A");
  // Adding under the folded A unfolds it, so the new A3 is visible.
  popup().new_subframe->trigger();
  EXPECT_EQ(SelectedText(), "A3");
  EXPECT_TRUE(tree().item_at(0)->isExpanded());
}

TEST_F(EditorShellTest, CancelledAndRefusedNamesChangeNothing) {
  Open();
  Select("A1");
  // The first queued answer is a cancelled prompt, "A2" is a name already in use, and "x-y" is
  // refused as a name.
  dialogs.texts = {std::nullopt, QStringLiteral("A2"), QStringLiteral("x-y")};
  menu().new_frame->trigger();
  // Cancelling shows no message.
  EXPECT_FALSE(app->message_window().isVisible());
  menu().new_frame->trigger();
  EXPECT_EQ(Message().toStdString(), messages::kBadFrameName);
  // The popup's new-subframe item also refuses its name; the tree is unchanged and nothing reached
  // the undo stack.
  popup().new_subframe->trigger();
  EXPECT_EQ(Shown(), (QStringList{"A", "\tA1", "\tA2", "B"}));
  EXPECT_EQ(workspace->undo_stack().count(), 0);
}

TEST_F(EditorShellTest, DeleteAsksAndTellsHowManyLinksItCleared) {
  Open();
  // Writes a value into B's dialog file so that deleting A has one link to clear; the message must
  // then report the count 1.
  ASSERT_TRUE(gamedata::IniWriteInt(fixture.folder / "Игры/Сказка/Кадры/B/диалог.ini", "действия",
                                    "ответ1", 1)
                  .ok());
  Select("A");
  // The first question is declined, and the next two deletions are confirmed.
  dialogs.answers = {false, true, true};
  popup().delete_frame->trigger();
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions.front().text, "Удалить кадр:\nA");
  // Declining leaves all four lines in place.
  EXPECT_EQ(Shown().size(), 4);
  // Deleting A also removes A1 and A2, leaving only B, which becomes the selection.
  menu().delete_frame->trigger();
  EXPECT_EQ(Shown(), (QStringList{"B"}));
  EXPECT_EQ(SelectedText(), "B");
  EXPECT_EQ(ListOnDisk(), Shown());
  EXPECT_TRUE(Message().contains("1"));
  EXPECT_FALSE(app->frame_window().isVisible());
  // The last frame goes: nothing selected, the preview empty and hidden.
  menu().delete_frame->trigger();
  EXPECT_EQ(tree().item_count(), 0);
  EXPECT_FALSE(app->frame_window().isVisible());
  // Undo brings back only the last deletion, B's.
  window().menu().undo->trigger();
  EXPECT_EQ(Shown(), (QStringList{"B"}));
}

TEST_F(EditorShellTest, RenameProposesTheNameAndRenamesTheWindowToo) {
  Open();
  Select("A2");
  // The first prompt is cancelled, and the second gives back the current name. Neither renames,
  // shows a message or pushes an undo step.
  dialogs.texts = {std::nullopt, QStringLiteral("A2"), QStringLiteral("Конец-2")};
  menu().rename_frame->trigger();
  popup().rename_frame->trigger();
  EXPECT_FALSE(app->message_window().isVisible());
  EXPECT_EQ(workspace->undo_stack().count(), 0);
  menu().rename_frame->trigger();
  // The recorded prompt proposes the frame's current name.
  EXPECT_EQ(dialogs.prompts.front(), "Переименовать кадр|Введите имя:|A2");
  EXPECT_EQ(Shown(), (QStringList{"A", "\tA1", "\tКонец-2", "B"}));
  EXPECT_EQ(SelectedText(), "Конец-2");
  EXPECT_EQ(app->frame_window().windowTitle(), "Конец-2");
  EXPECT_EQ(ListOnDisk(), Shown());
}

TEST_F(EditorShellTest, ShowFrameWindowChecksForASelectionOnlyInTheMainMenu) {
  Open();
  // Index -1 clears the selection.
  workspace->SelectFrame(-1);
  menu().show_frame_window->trigger();
  EXPECT_EQ(Message(), QString::fromStdString(std::string(messages::kNoFrameSelected)));
  EXPECT_FALSE(app->frame_window().isVisible());
  // The popup item shows the preview without checking for a selection, unlike the main menu item.
  popup().show_frame_window->trigger();
  EXPECT_TRUE(app->frame_window().isVisible());
  app->frame_window().hide();
  app->message_window().hide();
  // With frame 0 selected, the main menu item shows the preview and no message.
  workspace->SelectFrame(0);
  menu().show_frame_window->trigger();
  EXPECT_TRUE(app->frame_window().isVisible());
  EXPECT_FALSE(app->message_window().isVisible());
}

TEST_F(EditorShellTest, RenameAndDeleteWithoutASelectionAreTold) {
  Open();
  workspace->SelectFrame(-1);
  // Both the main-menu rename and the popup delete report the missing selection before any prompt
  // or question.
  for (QAction* action : {menu().rename_frame, popup().delete_frame}) {
    app->message_window().hide();
    action->trigger();
    EXPECT_EQ(Message(), QString::fromStdString(std::string(messages::kNoFrameSelected)));
  }
  EXPECT_TRUE(dialogs.prompts.isEmpty());
  EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(EditorShellTest, SaveProjectWritesTheListAgainAndNothingWithoutAProject) {
  // Without an open project, saving writes no frame list into the games folder.
  window().menu().save_project->trigger();
  EXPECT_FALSE(fs::exists(fixture.folder / "Игры/Кадры.txt"));
  Open();
  fs::remove(fixture.folder / "Игры/Сказка/Кадры.txt");
  window().menu().save_project->trigger();
  // Saving writes the list again from memory, one frame per line, with tabs for nesting and CRLF
  // line endings.
  EXPECT_EQ(fixture.folder.ReadText("Игры/Сказка/Кадры.txt"), "A\r\n\tA1\r\n\tA2\r\nB\r\n");
}

TEST_F(EditorShellTest, TestRunSavesStepsAsideAndStartsTheInstallationsPlayer) {
  QString started_program;
  QStringList started_arguments;
  QString started_folder;
  app->test_run_controller().SetStarter(
      [&](const QString& program, const QStringList& arguments, const QString& folder) {
        started_program = program;
        started_arguments = arguments;
        started_folder = folder;
        return true;
      });
  // Without a project there are no frames to run, so only the message appears.
  window().menu().test_game->trigger();
  EXPECT_EQ(Message(), QString::fromStdString(std::string(messages::kNoFrames)));
  EXPECT_TRUE(started_program.isEmpty());

  Open();
  // No runnable player in the installation: told, and the editor stays.
  const fs::path player = fixture.folder / "Системная/исполнительный.exe";
  // Read and write without execute leaves the installation's player unrunnable. The run stops with
  // a message naming the player, and the editor stays on screen.
  fs::permissions(player, fs::perms::owner_read | fs::perms::owner_write);
  window().menu().test_game->trigger();
  EXPECT_TRUE(Message().contains("исполнительный.exe"));
  EXPECT_TRUE(window().isVisible());
  EXPECT_TRUE(started_program.isEmpty());

  // The project's own player, stale or broken, is not the one started.
  fixture.folder.WriteBytes("Игры/Сказка/Запуск игры.exe", "#!/bin/sh\nexit 1\n");
  fs::permissions(fixture.folder / "Игры/Сказка/Запуск игры.exe", fs::perms::owner_all);
  fs::permissions(player, fs::perms::owner_all);
  // The removed list is expected back afterwards, which shows the frame list is saved before the
  // player starts.
  fs::remove(fixture.folder / "Игры/Сказка/Кадры.txt");
  app->frame_window().show();
  window().menu().test_game->trigger();
  const QString game = QString::fromStdString((fixture.folder / "Игры/Сказка").string());
  EXPECT_EQ(started_program.toStdString(), player.string());
  // The game folder is passed both as the only argument and as the working folder.
  EXPECT_EQ(started_arguments, (QStringList{game}));
  EXPECT_EQ(started_folder, game);
  EXPECT_TRUE(fs::exists(fixture.folder / "Игры/Сказка/Кадры.txt"));
  EXPECT_FALSE(app->frame_window().isVisible());
  // The editor gets out of the way: it is either hidden or minimized, and the test accepts both.
  EXPECT_TRUE(!window().isVisible() || window().isMinimized());
}

TEST_F(EditorShellTest, AnInstalledEditorTestRunsTheGameFolderWithTheInstalledPlayer) {
  QString started_program;
  QStringList started_arguments;
  QString started_folder;
  app->test_run_controller().SetStarter(
      [&](const QString& program, const QStringList& arguments, const QString& folder) {
        started_program = program;
        started_arguments = arguments;
        started_folder = folder;
        return true;
      });
  fixture.folder.WriteBytes("bin/razvilka-player", "#!/bin/sh\n");
  fs::permissions(fixture.folder / "bin/razvilka-player", fs::perms::owner_all);
  // Makes the given player the one every test run starts.
  app->test_run_controller().UseInstalledPlayer(
      QString::fromStdString((fixture.folder / "bin/razvilka-player").string()));
  Open();
  // The project's own copy is not needed, nor taken when it is there.
  window().menu().test_game->trigger();
  EXPECT_EQ(started_program.toStdString(), (fixture.folder / "bin/razvilka-player").string());
  const std::string game = (fixture.folder / "Игры/Сказка").string();
  EXPECT_EQ(started_arguments, QStringList{QString::fromStdString(game)});
  EXPECT_EQ(started_folder.toStdString(), game);
  EXPECT_TRUE(!window().isVisible() || window().isMinimized());
}

TEST_F(EditorShellTest, TestRunNeedsFramesAndAWritableFrameList) {
  bool started = false;
  app->test_run_controller().SetStarter(
      [&](const QString&, const QStringList&, const QString&) { return started = true; });
  // An empty frame list is refused with the same message as having no project.
  fixture.AddProject("Пусто", {});
  ASSERT_TRUE(workspace->OpenProject("Пусто").ok());
  window().menu().test_game->trigger();
  EXPECT_EQ(Message(), QString::fromStdString(std::string(messages::kNoFrames)));

  Open();
  fs::permissions(fixture.folder / "Системная/исполнительный.exe", fs::perms::owner_all);
  // A read-only frame list cannot be saved: the test run stops there.
  fs::permissions(fixture.folder / "Игры/Сказка/Кадры.txt", fs::perms::owner_read);
  window().menu().test_game->trigger();
  EXPECT_FALSE(started);
  EXPECT_TRUE(window().isVisible());
  EXPECT_TRUE(Message().contains("Кадры.txt"));
}

TEST_F(EditorShellTest, AFailedStartBringsTheEditorBack) {
  Open();
  fs::permissions(fixture.folder / "Системная/исполнительный.exe", fs::perms::owner_all);
  app->test_run_controller().SetStarter(
      [](const QString&, const QStringList&, const QString&) { return false; });
  window().menu().test_game->trigger();
  EXPECT_TRUE(window().isVisible());
  EXPECT_FALSE(window().isMinimized());
  EXPECT_TRUE(Message().contains("Не удалось запустить"));
}

TEST_F(EditorShellTest, TheBuildWindowBuildsOffTheUserInterfaceThreadAndOpensTheGame) {
  // With no project open, building is refused with a message before the build window opens.
  window().menu().build_game->trigger();
  EXPECT_EQ(Message(), QString::fromStdString(std::string(messages::kNoProjectOpen)));
  Open();
  BuildExeWindow& build = app->build_window();
  window().menu().build_game->trigger();
  ASSERT_TRUE(build.isVisible());
  EXPECT_EQ(build.windowTitle(), "Создание EXE");
  EXPECT_EQ(build.size(), QSize(258, 157));
  EXPECT_TRUE(build.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(build.findChild<QLabel*>("Label2")->text().startsWith("Стандартно игра создается"));
  EXPECT_EQ(build.findChild<QLineEdit*>("Edit1")->text(),
            QDir::homePath() + "/Текстовые игры/Сказка/");

  QString opened;
  RecordOpened(opened);
  testing_support::TempFolder out;
  QSignalSpy finished(&app->game_build_controller(), &GameBuildController::buildFinished);
  build.findChild<QLineEdit*>("Edit1")->setText(QString::fromStdString((out / "Сказка").string()));
  build.findChild<QPushButton*>("BuildButton")->click();
  // Right after the click the build is still running, so the result arrives only through the
  // signal.
  EXPECT_TRUE(build.building());
  // Waits up to 20 s; the signal's first argument is true when the build succeeded.
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_TRUE(finished.front().front().toBool());
  // Success hides the build window and opens the output folder. The output holds the frame files
  // and a desktop launcher whose Name line is the project name.
  EXPECT_FALSE(build.isVisible());
  EXPECT_EQ(opened.toStdString(), (out / "Сказка").string());
  EXPECT_TRUE(fs::exists(out / "Сказка/Кадры/A1/диалог.ini"));
  EXPECT_TRUE(out.ReadBytes("Сказка/Запуск игры.desktop").find("\nName=Сказка\n") !=
              std::string::npos);
}

// A web player's runtime as scripts/build-web.sh lays it out, for the web
// builds of these tests.
class WebRuntimeFixture {
 public:
  // `folder` is built before this body runs, so its path exists when it is exported. The variable
  // is overwritten if set and stays set only for this object's lifetime, so the object must live
  // until the build has finished.
  WebRuntimeFixture() {
    folder.WriteBytes("index.html", "<html></html>");
    folder.WriteBytes("razvilka-core.js", "core");
    ::setenv("RAZVILKA_WEB_RUNTIME", folder.path().c_str(), 1);
  }
  // Unsets the variable before the member folder is removed.
  ~WebRuntimeFixture() { ::unsetenv("RAZVILKA_WEB_RUNTIME"); }
  testing_support::TempFolder folder;
};

TEST_F(EditorShellTest, TheBuildWindowBuildsForTheBrowserWhenThatIsChosen) {
  const WebRuntimeFixture runtime;
  Open();
  window().menu().build_game->trigger();
  BuildExeWindow& build = app->build_window();
  auto* for_browser = build.findChild<QRadioButton*>("ForBrowser");
  ASSERT_NE(for_browser, nullptr);
  EXPECT_EQ(for_browser->text(), "для браузера");
  EXPECT_EQ(build.findChild<QRadioButton*>("ForDesktop")->text(), "для компьютера");
  // The desktop target is the default choice.
  EXPECT_TRUE(build.findChild<QRadioButton*>("ForDesktop")->isChecked());
  for_browser->click();

  QString opened;
  RecordOpened(opened);
  testing_support::TempFolder out;
  QSignalSpy finished(&app->game_build_controller(), &GameBuildController::buildFinished);
  // Emitting the window's signal directly starts the build with this output path, without going
  // through the path field or the button.
  emit build.buildRequested(QString::fromStdString((out / "Сказка").string()));
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_TRUE(finished.front().front().toBool());
  EXPECT_EQ(opened.toStdString(), (out / "Сказка").string());
  // A browser build copies the runtime's page and writes the game data into a script file that
  // names the frame files. It also leaves a zip next to the folder and no desktop player.
  EXPECT_EQ(out.ReadBytes("Сказка/index.html"), "<html></html>");
  EXPECT_NE(out.ReadBytes("Сказка/game-data.js").find("Кадры/A1/диалог.ini"), std::string::npos);
  EXPECT_TRUE(fs::exists(out / "Сказка.zip"));
  EXPECT_FALSE(fs::exists(out / "Сказка/Запуск игры.exe"));
}

TEST_F(EditorShellTest, TestInTheBrowserOpensTheBuiltPage) {
  const WebRuntimeFixture runtime;
  window().menu().test_in_browser->trigger();
  EXPECT_EQ(Message(), QString::fromStdString(std::string(messages::kNoProjectOpen)));
  Open();
  EXPECT_EQ(window().menu().test_in_browser->text(), "Тест в браузере");
  QString opened;
  RecordOpened(opened);
  QSignalSpy finished(&app->game_build_controller(), &GameBuildController::buildFinished);
  // A browser test builds first and then opens the built page, so the opener receives a path
  // ending in index.html inside a folder that also holds the game data.
  window().menu().test_in_browser->trigger();
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_TRUE(finished.front().front().toBool());
  EXPECT_TRUE(opened.endsWith("/index.html"));
  EXPECT_TRUE(fs::is_regular_file(opened.toStdString()));
  EXPECT_TRUE(fs::is_regular_file(fs::path(opened.toStdString()).parent_path() / "game-data.js"));
}

TEST_F(EditorShellTest, WithNoFileManagerTheBuildSaysWhereTheGameIsAndHowItStarts) {
  Open();
  // An opener that fails stands for a desktop with no file manager.
  app->game_build_controller().SetOpener([](const QString&) { return false; });
  testing_support::TempFolder out;
  QSignalSpy finished(&app->game_build_controller(), &GameBuildController::buildFinished);
  window().menu().build_game->trigger();
  app->build_window().findChild<QLineEdit*>("Edit1")->setText(
      QString::fromStdString((out / "Сказка").string()));
  app->build_window().findChild<QPushButton*>("BuildButton")->click();
  ASSERT_TRUE(finished.wait(20000));
  // In that case exactly one message box tells the output folder and names the launch script.
  ASSERT_EQ(dialogs.boxes.size(), 1);
  EXPECT_TRUE(dialogs.boxes[0].contains(QString::fromStdString((out / "Сказка").string())));
  EXPECT_TRUE(dialogs.boxes[0].contains(QStringLiteral("«Запуск игры.sh»")));
}

TEST_F(EditorShellTest, AFailedBuildIsToldAndTheWindowStays) {
  Open();
  window().menu().build_game->trigger();
  BuildExeWindow& build = app->build_window();
  QSignalSpy finished(&app->game_build_controller(), &GameBuildController::buildFinished);
  // The output folder lies inside the project's own folder, and the build fails. The result is
  // false, the window stays open and idle, and one box names the folder.
  emit build.buildRequested(
      QString::fromStdString((fixture.folder / "Игры/Сказка/сборка").string()));
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_FALSE(finished.front().front().toBool());
  EXPECT_TRUE(build.isVisible());
  EXPECT_FALSE(build.building());
  ASSERT_EQ(dialogs.boxes.size(), 1);
  EXPECT_TRUE(dialogs.boxes.front().contains("сборка"));
  // A path that is not a full one builds nothing.
  emit build.buildRequested(QStringLiteral("Игры/сборка"));
  EXPECT_FALSE(app->game_build_controller().running());
  ASSERT_EQ(dialogs.boxes.size(), 2);
  EXPECT_TRUE(dialogs.boxes.back().contains("полный путь"));
  EXPECT_FALSE(fs::exists(fixture.folder / "Игры/Сказка/сборка"));
}

}  // namespace
}  // namespace editor
