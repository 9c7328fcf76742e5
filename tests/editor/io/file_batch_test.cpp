/*
 * Tests FileBatch, which gathers file changes and applies them together in Run, and also KeptAside
 * and MoveFolder. Each test builds files in a temporary folder, runs a batch, then checks
 * contents, permission bits and the exact sorted listing of the folder, so a leftover temporary or
 * aside folder would show up as an extra entry. A failing batch must leave every file as it was
 * and report the path that failed.
 */
#include "editor/io/file_batch.h"

#include <QLockFile>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <fstream>

#include "editor/commands/kept_aside.h"
#include "editor/io/file_helpers.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// Lists only the names directly inside folder, without recursion. The names are sorted so the
// comparison with an expected vector does not depend on directory order.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The files put in place by one batch in `dir`.
gamedata::Status PutFiles(const TempFolder& dir, const std::vector<FileContent>& files) {
  // The aside root lies inside dir, yet the listing checks after a successful Run expect only the
  // project's own files, so no aside folder remains. The middle field of each change is left empty
  // here.
  FileBatch batch({dir.path(), dir / "в стороне"});
  for (const FileContent& file : files) {
    batch.ChangeFile({file.path, std::nullopt, file.bytes});
  }
  return batch.Run();
}

TEST(PutFiles, ReplacesCreatesAndRemovesKeepingEachFilesMode) {
  TempFolder dir;
  dir.WriteBytes("старый.ini", "old");
  dir.WriteBytes("лишний.txt", "x");
  fs::permissions(dir / "старый.ini",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The four changes are a replacement, a new file, removal of an existing file and removal of a
  // file that is not there. The last one is no error.
  ASSERT_TRUE(PutFiles(dir, {{dir / "старый.ini", "new"},
                             {dir / "новый.ini", "fresh"},
                             {dir / "лишний.txt", std::nullopt},
                             {dir / "нет такого.txt", std::nullopt}})
                  .ok());
  EXPECT_EQ(dir.ReadBytes("старый.ini"), "new");
  EXPECT_EQ(dir.ReadBytes("новый.ini"), "fresh");
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"новый.ini", "старый.ini"}));
  // The replaced file keeps its earlier mode, owner read-write and group read, and does not take
  // the mode a new file gets.
  EXPECT_EQ(fs::status(dir / "старый.ini").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A new file gets owner read-write plus group and others read, the usual 0644.
  EXPECT_EQ(fs::status(dir / "новый.ini").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
}

// a.ini and b.ini come before the read-only c.ini in the batch, so their unchanged contents show
// that the batch applies all or nothing.
TEST(PutFiles, AFileThatCannotBeWrittenChangesNothingAndLeavesNoTemporaries) {
  TempFolder dir;
  dir.WriteBytes("a.ini", "a");
  dir.WriteBytes("b.ini", "b");
  dir.WriteBytes("c.ini", "c");
  fs::permissions(dir / "c.ini", fs::perms::owner_read);  // read-only
  const gamedata::Status put =
      PutFiles(dir, {{dir / "a.ini", "A"}, {dir / "b.ini", "B"}, {dir / "c.ini", "C"}});
  EXPECT_FALSE(put.ok());
  EXPECT_NE(put.message().find("c.ini"), std::string::npos);
  EXPECT_EQ(dir.ReadBytes("a.ini"), "a");
  EXPECT_EQ(dir.ReadBytes("b.ini"), "b");
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"a.ini", "b.ini", "c.ini"}));
}

TEST(PutFiles, AWriteThatRunsOutOfDiskChangesNothingAndLeavesNoTemporaries) {
  TempFolder dir;
  dir.WriteBytes("a.ini", "a");
  dir.WriteBytes("b.ini", "b");
  gamedata::Status put = gamedata::Status::Ok();
  {
    // While full_disk is in scope, writes are held to 1 << 10 = 1024 bytes. The 1 << 12 = 4096
    // bytes for b.ini exceed that, while a.ini's one byte fits. The limit ends at the closing
    // brace, before the checks read files back.
    const testing_support::FileSizeLimit full_disk(1 << 10);
    put = PutFiles(dir, {{dir / "a.ini", "A"}, {dir / "b.ini", std::string(1 << 12, 'B')}});
  }
  EXPECT_FALSE(put.ok());
  EXPECT_NE(put.message().find("b.ini"), std::string::npos);
  EXPECT_EQ(dir.ReadBytes("a.ini"), "a");
  EXPECT_EQ(dir.ReadBytes("b.ini"), "b");
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"a.ini", "b.ini"}));
}

// Sessions are folders named like 1-0 with a matching 1-0.lock. NewPlace removes a session whose
// lock names a process that is gone, and keeps live sessions and folders that do not match the
// pattern.
TEST(KeptAside, SessionsOfEditorsThatAreGoneAreRemovedLiveOnesStay) {
  TempFolder dir;
  const fs::path root = dir / "Удалённые кадры";
  // A session whose editor died: its lock names a process that is not there.
  fs::create_directories(root / "1-0/0/Кадр");
  {
    std::ofstream lock(root / "1-0.lock");
    // The lock text gives a process id, an application name and this machine's host name, so the
    // lock reads as held on this host by process 999999, which is not running.
    lock << "999999\nrazvilka\n" << QSysInfo::machineHostName().toStdString() << "\n";
  }
  // A session of an editor that runs.
  fs::create_directories(root / "2-0/0");
  QLockFile live(QString::fromStdString((root / "2-0.lock").string()));
  // tryLock(0) takes the lock without waiting. live holds it for the rest of the test, so session
  // 2-0 counts as running.
  ASSERT_TRUE(live.tryLock(0));
  // Something that is no session at all.
  fs::create_directories(root / "заметки");
  {
    // kept's own session lasts only for this scope. The listing after the brace shows that neither
    // its folder nor its lock remain.
    KeptAside kept(root);
    const gamedata::Result<fs::path> kept_place = kept.NewPlace();
    ASSERT_TRUE(kept_place.ok());
    const fs::path& place = *kept_place;
    // NewPlace makes the parent folder but not the place itself, and the caller creates it.
    EXPECT_TRUE(fs::is_directory(place.parent_path()));
    EXPECT_FALSE(fs::exists(place));
    fs::create_directories(place);
    EXPECT_FALSE(fs::exists(root / "1-0"));
    EXPECT_FALSE(fs::exists(root / "1-0.lock"));
    EXPECT_TRUE(fs::exists(root / "2-0/0"));
    EXPECT_TRUE(fs::exists(root / "заметки"));
  }
  // The session's own folder and lock go with it.
  EXPECT_EQ(Entries(root), (std::vector<std::string>{"2-0", "2-0.lock", "заметки"}));
}

// /dev/shm is normally a separate memory file system, so a plain rename to it fails and MoveFolder
// has to copy and then remove the source.
TEST(MoveFolder, MovesAcrossFileSystemsByCopying) {
  const fs::path memory = "/dev/shm";
  std::error_code error;
  if (!fs::is_directory(memory, error)) {
    GTEST_SKIP() << "no second file system to move to";
  }
  TempFolder dir;
  dir.WriteBytes("кадр/диалог.ini", "[диалог]");
  // The destination borrows the temporary folder's unique name so that runs at the same time do
  // not collide in the shared folder.
  const fs::path to = memory / ("razvilka-move-" + dir.path().filename().string());
  ASSERT_TRUE(MoveFolder(dir / "кадр", to).ok());
  EXPECT_FALSE(fs::exists(dir / "кадр"));
  std::ifstream moved(to / "диалог.ini");
  std::string text((std::istreambuf_iterator<char>(moved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "[диалог]");
  EXPECT_FALSE(MoveFolder(dir / "нет", to).ok());  // the place is taken
  // Cleanup uses the error_code overload, so a failed removal does not throw.
  fs::remove_all(to, error);
}

// The second change reaches through a directory link to a folder outside the project. Run refuses
// the whole batch with a message about leaving the project, so even the valid first change is not
// applied, and neither folder gains a temporary file.
TEST(FileBatch, WritesNothingThroughAFolderLinkedOutOfTheProject) {
  TempFolder project;
  TempFolder outside;
  outside.WriteBytes("чужой/диалог.ini", "чужое");
  project.WriteBytes("Кадры.txt", "старое");
  fs::create_directory_symlink(outside / "чужой", project / "ссылка");
  FileBatch batch({project.path(), project / "в стороне"});
  // Each change here also gives the contents the file holds now, in the middle field.
  batch.ChangeFile({project / "Кадры.txt", "старое", "новое"});
  batch.ChangeFile({project / "ссылка/диалог.ini", "чужое", "наше"});
  const gamedata::Status refused = batch.Run();
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.message().find("за пределы проекта"), std::string::npos);
  EXPECT_EQ(project.ReadBytes("Кадры.txt"), "старое");
  EXPECT_EQ(Entries(outside / "чужой"), (std::vector<std::string>{"диалог.ini"}));
  EXPECT_EQ(outside.ReadBytes("чужой/диалог.ini"), "чужое");
  EXPECT_EQ(Entries(project.path()), (std::vector<std::string>{"Кадры.txt", "ссылка"}));
}

}  // namespace
}  // namespace editor
