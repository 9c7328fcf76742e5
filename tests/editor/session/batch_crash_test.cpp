// Tree commands killed at every step of their batch, in a child process, and
// the project opened again: it must hold the state before the command or the
// state after it, never a mix.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>

#include "editor/io/batch_journal.h"
#include "editor/io/file_batch.h"
#include "editor/session/frame_tree_editor.h"
#include "editor/session/workspace.h"
#include "gamedata/file_io.h"
#include "gamedata/ini_file.h"
#include "tests/editor/support/installation_fixture.h"
#include "tests/editor/support/objects_fixture.h"
#include "tests/editor/support/tree_snapshot.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::InstallationFixture;
using editor_testing::TreeSnapshot;
using gamedata::Status;
using Snapshot = std::map<std::string, std::string>;

// A project with links and random lists that every command must follow.
struct CrashProject {
  // The frames are listed in tree order with indexes 0 to 4.
  CrashProject() {
    fixture.AddProject("Сказка", {"Пролог", "\tВстреча", "Глава", "\tПоляна", "Река"});
    const fs::path frames = project() / "Кадры";
    // The dialog answers of Пролог, Встреча and Поляна point at tree indexes 4, 2 and 3. The
    // random lists name Река and Глава, so a rename or delete must rewrite them.
    for (const auto& [frame, target] : {std::pair{"Пролог", 4}, {"Встреча", 2}, {"Поляна", 3}}) {
      EXPECT_TRUE(
          gamedata::IniWriteInt(frames / frame / "диалог.ini", "действия", "ответ1", target).ok());
    }
    fixture.folder.WriteText("Игры/Сказка/Кадры/Пролог/Рандом_Ответ 1.txt", "Река\r\nГлава\r\n");
    fixture.folder.WriteText("Игры/Сказка/Кадры/Встреча/Рандом_Диалог.txt", "Река\r\n");
  }
  fs::path project() const { return fixture.folder / "Игры/Сказка"; }
  Snapshot snapshot() const { return TreeSnapshot(project()); }

  InstallationFixture fixture;
};

// What a case does: `prepare` runs unarmed, `act` with the kill point armed.
struct CommandCase {
  const char* name;
  std::function<void(Workspace&, FrameTreeEditor&)> prepare;
  std::function<Status(Workspace&, FrameTreeEditor&)> act;
};

const std::vector<CommandCase>& Cases() {
  // Each case's prepare selects the frame that its act works on. The undo case deletes frame 0 in
  // prepare, so only the undo is run under the kill point.
  static const std::vector<CommandCase> cases = {
      {"new frame", [](Workspace& w, FrameTreeEditor&) { w.SelectFrame(0); },
       [](Workspace&, FrameTreeEditor& e) { return e.NewFrame("Новый 3"); }},
      {"new subframe", [](Workspace& w, FrameTreeEditor&) { w.SelectFrame(2); },
       [](Workspace&, FrameTreeEditor& e) { return e.NewSubframe("Опушка"); }},
      {"rename", [](Workspace& w, FrameTreeEditor&) { w.SelectFrame(4); },
       [](Workspace&, FrameTreeEditor& e) { return e.RenameSelected("Река!"); }},
      {"delete", [](Workspace& w, FrameTreeEditor&) { w.SelectFrame(2); },
       [](Workspace&, FrameTreeEditor& e) { return e.DeleteSelected().status(); }},
      {"undo of a delete",
       [](Workspace& w, FrameTreeEditor& e) {
         w.SelectFrame(0);
         (void)e.DeleteSelected();
       },
       [](Workspace& w, FrameTreeEditor&) {
         w.undo_stack().undo();
         return Status::Ok();
       }},
  };
  return cases;
}

// Runs the case in a child; true when the child was killed at `point`,
// false when the batch had no such point and the child ended by itself.
bool RunChild(const CrashProject& project, const CommandCase& c, const std::string& point) {
  const pid_t child = ::fork();
  // The child uses _exit, so neither destructors nor atexit handlers run there; the fixture's
  // folder and gtest's state belong to the parent. Exit code 2 means the project did not open, and
  // 3 means act failed.
  if (child == 0) {
    Workspace workspace(project.fixture.installation());
    FrameTreeEditor editor(workspace);
    if (!workspace.OpenProject("Сказка").ok()) {
      ::_exit(2);
    }
    c.prepare(workspace, editor);
    ::setenv(FileBatch::kKillPointVariable, point.c_str(), 1);
    ::_exit(c.act(workspace, editor).ok() ? 0 : 3);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  // SIGKILL means the batch reached the armed point. A normal exit with code 0 means it ran to the
  // end without meeting it.
  if (WIFSIGNALED(status)) {
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    return true;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  return false;
}

// The state before and after the case, each taken in its own project.
std::pair<Snapshot, Snapshot> Ends(const CommandCase& c) {
  std::pair<Snapshot, Snapshot> ends;
  {
    // The before state comes from a separate project in which only prepare ran, in a child, so
    // this process never holds an open workspace.
    CrashProject project;
    const pid_t child = ::fork();
    if (child == 0) {
      Workspace workspace(project.fixture.installation());
      FrameTreeEditor editor(workspace);
      (void)workspace.OpenProject("Сказка");
      c.prepare(workspace, editor);
      ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    ends.first = project.snapshot();
  }
  CrashProject project;
  // "none" arms no point, so the child runs the command to its end, giving the after state.
  EXPECT_FALSE(RunChild(project, c, "none"));
  ends.second = project.snapshot();
  return ends;
}

TEST(BatchCrash, EveryKillPointLeavesTheStateBeforeOrAfterTheCommand) {
  for (const CommandCase& c : Cases()) {
    const auto [before, after] = Ends(c);
    // A case that changed nothing on disk could not tell the two states apart.
    ASSERT_NE(before, after) << c.name;
    bool saw_before = false;
    bool saw_after = false;
    // Points are tried from 0 upward, each on a fresh project, until a child ends without being
    // killed; that point is one past the batch's last.
    for (int point = 0;; ++point) {
      SCOPED_TRACE(std::string(c.name) + ", killed at point " + std::to_string(point));
      CrashProject project;
      if (!RunChild(project, c, std::to_string(point))) {
        EXPECT_GE(point, 3);  // journal written, at least one step, journal removed
        break;
      }
      // Opening the project in this process runs the recovery for the batch that the child left
      // behind.
      Workspace workspace(project.fixture.installation());
      ASSERT_TRUE(workspace.OpenProject("Сказка").ok());
      EXPECT_TRUE(workspace.project().edit_refusal().ok());
      const Snapshot recovered = project.snapshot();
      EXPECT_TRUE(recovered == before || recovered == after);
      saw_before = saw_before || recovered == before;
      saw_after = saw_after || recovered == after;
      // The tree shown is the one on disk.
      EXPECT_EQ(workspace.project().tree().Serialize(), recovered.at("Кадры.txt"));
    }
    // Killed once the journal is written, a command is always completed.
    EXPECT_FALSE(saw_before) << c.name;
    EXPECT_TRUE(saw_after) << c.name;
  }
}

// The temporaries that a killed batch left in the project.
std::vector<fs::path> Temporaries(const fs::path& project) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(project)) {
    if (entry.is_regular_file() && gamedata::IsTemporaryName(entry.path().filename().string()) &&
        entry.path().filename() != BatchJournal::kFileName) {
      found.push_back(entry.path());
    }
  }
  return found;
}

const CommandCase& RenameCase() {
  // Index 2 is the "rename" case, which renames Река to "Река!".
  return Cases()[2];
}

TEST(BatchCrash, AJournalThatIsDamagedOpensTheProjectForReadingOnly) {
  CrashProject project;
  const Snapshot before = project.snapshot();
  ASSERT_TRUE(RunChild(project, RenameCase(), "0"));
  // The journal is replaced with a move whose path leaves the project, which opening must reject
  // as damaged.
  project.fixture.folder.WriteBytes("Игры/Сказка/.razvilka-journal", "move\tproject:../../x\n");
  const Snapshot damaged = project.snapshot();

  Workspace workspace(project.fixture.installation());
  ASSERT_TRUE(workspace.OpenProject("Сказка").ok());
  const Status& refusal = workspace.project().edit_refusal();
  EXPECT_FALSE(refusal.ok());
  EXPECT_NE(refusal.message().find("повреждён"), std::string::npos) << refusal.message();
  EXPECT_EQ(workspace.project().opening_notice(), refusal.message());
  // Nothing was guessed: the temporaries and the journal stay for a person.
  EXPECT_EQ(project.snapshot(), damaged);
  FrameTreeEditor editor(workspace);
  workspace.SelectFrame(0);
  // The refusal blocks tree commands and saving the frame list with its own message, and neither
  // touches the disk.
  EXPECT_EQ(editor.NewFrame("Ещё").message(), refusal.message());
  EXPECT_EQ(workspace.SaveFrameList().message(), refusal.message());
  EXPECT_EQ(project.snapshot(), damaged);
  EXPECT_EQ(project.fixture.folder.ReadBytes("Игры/Сказка/Кадры.txt"), before.at("Кадры.txt"));
}

TEST(BatchCrash, AMissingTemporaryBeforeAnyFileIsReplacedUndoesTheFolderMoves) {
  CrashProject project;
  const Snapshot before = project.snapshot();
  // After point 1 only the folder has been renamed. With a temporary gone, opening undoes the
  // folder move and reports it, leaving the before state.
  ASSERT_TRUE(RunChild(project, RenameCase(), "1"));  // the folder is renamed
  ASSERT_TRUE(fs::exists(project.project() / "Кадры/Река!"));
  const std::vector<fs::path> temporaries = Temporaries(project.project());
  ASSERT_FALSE(temporaries.empty());
  fs::remove(temporaries.front());

  Workspace workspace(project.fixture.installation());
  ASSERT_TRUE(workspace.OpenProject("Сказка").ok());
  EXPECT_TRUE(workspace.project().edit_refusal().ok());
  EXPECT_NE(workspace.project().opening_notice().find("отменена"), std::string::npos);
  EXPECT_EQ(project.snapshot(), before);
}

TEST(BatchCrash, AMissingTemporaryAfterAFileIsReplacedLeavesTheProjectReadOnly) {
  CrashProject project;
  // At point 2 one file has already been replaced, so the move can neither be undone nor finished.
  // The refusal names the missing temporary and the two steps done.
  ASSERT_TRUE(RunChild(project, RenameCase(), "2"));  // folder and one file done
  std::vector<fs::path> temporaries = Temporaries(project.project());
  ASSERT_FALSE(temporaries.empty());
  fs::remove(temporaries.front());
  const Snapshot left = project.snapshot();

  Workspace workspace(project.fixture.installation());
  ASSERT_TRUE(workspace.OpenProject("Сказка").ok());
  const Status& refusal = workspace.project().edit_refusal();
  EXPECT_FALSE(refusal.ok());
  EXPECT_NE(refusal.message().find("нет временного файла"), std::string::npos) << refusal.message();
  EXPECT_NE(refusal.message().find(temporaries.front().filename().string()), std::string::npos);
  EXPECT_NE(refusal.message().find("Сделано шагов: 2 из"), std::string::npos);
  EXPECT_EQ(project.snapshot(), left);  // nothing more touched, nothing lost
}

TEST(StrayTemporaries, OnlyOldOnesOfTheEditorsPatternInsideTheProjectAreRemoved) {
  CrashProject project;
  testing_support::TempFolder outside;
  outside.WriteBytes("чужая/.диалог.ini.Ab12Cd", "чужое");
  // A symlinked folder inside the project points outside it; its look-alike temporary must
  // survive.
  fs::create_directory_symlink(outside / "чужая", project.project() / "Кадры/Ссылка");
  const auto write = [&](const std::string& relative, fs::file_time_type when) {
    project.fixture.folder.WriteBytes("Игры/Сказка/" + relative, "x");
    fs::last_write_time(project.fixture.folder / ("Игры/Сказка/" + relative), when);
  };
  // An hour old is older than the editor, so such files count as stray. The file dated an hour
  // ahead is kept.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  write("Кадры/Пролог/.диалог.ini.Ab12Cd", old);
  write(".Кадры.txt.q1W2e3", old);
  // The two files after these lines match only in part: one is not hidden and one has too short a
  // suffix, so both stay.
  write("Кадры/Пролог/диалог.ini.Ab12Cd", old);  // not hidden
  write("Кадры/Пролог/.диалог.ini.Ab12", old);   // too short
  write("Кадры/Глава/.диалог.ini.Zz99Zz", fs::file_time_type::clock::now() + std::chrono::hours(1));
  Workspace workspace(project.fixture.installation());
  ASSERT_TRUE(workspace.OpenProject("Сказка").ok());
  const Snapshot after = project.snapshot();
  EXPECT_EQ(after.count("Кадры/Пролог/.диалог.ini.Ab12Cd"), 0u);
  EXPECT_EQ(after.count(".Кадры.txt.q1W2e3"), 0u);
  EXPECT_EQ(after.count("Кадры/Пролог/диалог.ini.Ab12Cd"), 1u);
  EXPECT_EQ(after.count("Кадры/Пролог/.диалог.ini.Ab12"), 1u);
  EXPECT_EQ(after.count("Кадры/Глава/.диалог.ini.Zz99Zz"), 1u);  // younger than the editor
  EXPECT_EQ(outside.ReadBytes("чужая/.диалог.ini.Ab12Cd"), "чужое");
}

// An edit of several files that is killed part way, and object deletion
// killed at each point of its journal.
class MultiFileEditCrash : public editor_testing::ObjectsTest {
 protected:
  // Runs `act` in a child with the kill point armed; true when it was killed.
  bool Killed(const std::string& point, const std::function<void()>& act) {
    // act runs in the child, so whatever it changes in memory stays in the child. The parent's
    // layer keeps its objects for the next run.
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv(FileBatch::kKillPointVariable, point.c_str(), 1);
      act();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that exits by itself, or is stopped by any other signal, counts as not killed.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
  // The frame's files after the project is opened again.
  editor_testing::FolderBytes Reopened() {
    Workspace reopened(fixture.installation());
    EXPECT_TRUE(reopened.OpenProject("Сказка").ok());
    EXPECT_TRUE(reopened.project().edit_refusal().ok());
    return Files();
  }
  void PutBack(const editor_testing::FolderBytes& files) {
    fs::remove_all(Frame());
    fs::create_directory(Frame());
    for (const auto& [name, bytes] : files) {
      fixture.folder.WriteBytes("Игры/Сказка/Кадры/Пролог/" + name, bytes);
    }
  }
};

TEST_F(MultiFileEditCrash, AnEditKilledHalfWayIsTakenBackWhenTheProjectOpens) {
  const editor_testing::FolderBytes before = Files();
  const fs::path first = FrameFile("диалог.ini");
  const fs::path second = FrameFile("Рандом_Диалог.txt");
  // The edit kills itself with SIGKILL after writing only the first of its two files, so no kill
  // point is needed.
  ASSERT_TRUE(Killed("none", [&] {
    (void)workspace->Run(std::make_unique<FileEditCommand>(
        QStringLiteral("two files"), ChangeScope{}, std::vector<fs::path>{first, second}, [&] {
          (void)gamedata::WriteFileAtomically(first, "half");
          ::raise(SIGKILL);
          return Status::Ok();
        }));
  }));
  EXPECT_EQ(Reopened(), before);
}

TEST_F(MultiFileEditCrash, ObjectDeletionKilledAtAnyPointIsWholeOrNotDone) {
  AddThreePictures();
  const editor_testing::FolderBytes before = Files();
  // With no point armed, the deletion runs to its end in a child; its files give the after state.
  ASSERT_FALSE(Killed("none", [&] { (void)layer->Delete(0); }));
  const editor_testing::FolderBytes after = Files();
  ASSERT_NE(before, after);
  for (const std::string point : {"0", "1", "end"}) {
    SCOPED_TRACE(point);
    // Each run starts from the before files, put back in a frame folder that was emptied first.
    PutBack(before);
    ASSERT_TRUE(Killed(point, [&] { (void)layer->Delete(0); }));
    // Only a kill at "end" leaves the deletion finished; a kill at 0 or 1 is taken back when the
    // project reopens.
    EXPECT_EQ(Reopened(), point == "end" ? after : before);
  }
}

}  // namespace
}  // namespace editor
