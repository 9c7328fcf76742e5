/*
 * Tests the file helpers the batches build on: copying a file together with its modification time,
 * deleting a tree, making a folder path, copying a tree and renaming a folder. Links run through
 * several tests. Copying refuses a linked file or skips links in a tree, and deleting removes a
 * link without touching what it points to. Each test works in its own TempFolder.
 */
#include "editor/io/file_helpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "gamedata/file_io.h"
#include "tests/support/temp_folder.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// An hour back from now, so a copy that took the current time would not match.
fs::file_time_type AnHourAgo() {
  return fs::file_time_type::clock::now() - std::chrono::hours(1);
}

TEST(CopyFileKeepDate, CopiesTheBytesAndTheDateOverAnOldCopy) {
  TempFolder dir;
  // The explicit length 16 keeps the embedded zero byte, which the C-string constructor would stop
  // at. Counted: two high bytes, a space, seven letters, the zero and five letters.
  dir.WriteBytes("a.jpg", std::string("\xff\xd8 picture\0bytes", 16));
  // The old copy is longer than the source, so any leftover tail would show in the comparison.
  dir.WriteBytes("b.jpg", "old and longer content");
  fs::last_write_time(dir / "a.jpg", AnHourAgo());
  ASSERT_TRUE(CopyFileKeepDate(dir / "a.jpg", dir / "b.jpg").ok());
  EXPECT_EQ(dir.ReadBytes("b.jpg"), dir.ReadBytes("a.jpg"));
  EXPECT_EQ(fs::last_write_time(dir / "b.jpg"), fs::last_write_time(dir / "a.jpg"));
}

TEST(CopyFileKeepDate, CopiesFilesLargerThanAnyText) {
  TempFolder dir;
  // One byte over gamedata::kTextFileByteLimit, so the copy must not be bound by the limit used
  // for text.
  const std::string program(gamedata::kTextFileByteLimit + 1, 'x');
  dir.WriteBytes("Запуск игры.exe", program);
  ASSERT_TRUE(CopyFileKeepDate(dir / "Запуск игры.exe", dir / "копия.exe").ok());
  EXPECT_EQ(dir.ReadBytes("копия.exe"), program);
}

TEST(CopyFileKeepDate, AMissingSourceIsReportedWithItsPathAndWritesNothing) {
  TempFolder dir;
  const gamedata::Status status = CopyFileKeepDate(dir / "нет.jpg", dir / "b.jpg");
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.message().find("нет.jpg"), std::string::npos) << status.message();
  EXPECT_FALSE(fs::exists(dir / "b.jpg"));
}

TEST(CopyFileKeepDate, ALinkIsNotFollowed) {
  TempFolder dir;
  dir.WriteBytes("secret.txt", "secret");
  fs::create_symlink(dir / "secret.txt", dir / "link.txt");
  // The source is a symbolic link. The copy fails instead of copying the target's contents, and no
  // destination is made.
  EXPECT_FALSE(CopyFileKeepDate(dir / "link.txt", dir / "copy.txt").ok());
  EXPECT_FALSE(fs::exists(dir / "copy.txt"));
}

TEST(DeleteFolderTree, RemovesEverythingInsideButNothingALinkPointsTo) {
  TempFolder dir;
  dir.WriteBytes("game/Кадры/Пролог/диалог.ini", "x");
  dir.WriteBytes("game/.hidden", "x");
  dir.WriteBytes("outside/keep.txt", "keep");
  // The link inside the tree points out of it. Deleting the tree must remove the link and keep
  // outside/keep.txt.
  fs::create_directory_symlink(dir / "outside", dir / "game/Кадры/link");
  ASSERT_TRUE(DeleteFolderTree(dir / "game").ok());
  EXPECT_FALSE(fs::exists(dir / "game"));
  EXPECT_EQ(dir.ReadBytes("outside/keep.txt"), "keep");
}

// A missing folder counts as already deleted. A regular file is refused and left in place.
TEST(DeleteFolderTree, AMissingFolderIsNoErrorAndAFileIsNoFolder) {
  TempFolder dir;
  EXPECT_TRUE(DeleteFolderTree(dir / "missing").ok());
  dir.WriteBytes("file", "x");
  EXPECT_FALSE(DeleteFolderTree(dir / "file").ok());
  EXPECT_TRUE(fs::exists(dir / "file"));
}

TEST(ForceFolderPath, CreatesEveryMissingFolderAndReportsABlockedPath) {
  TempFolder dir;
  ASSERT_TRUE(ForceFolderPath(dir / "a/b/c").ok());
  EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
  EXPECT_TRUE(ForceFolderPath(dir / "a/b/c").ok());  // an existing folder is no error
  dir.WriteBytes("file", "x");
  // A regular file blocks the path partway, and the message names it.
  const gamedata::Status blocked = ForceFolderPath(dir / "file/sub");
  ASSERT_FALSE(blocked.ok());
  EXPECT_NE(blocked.message().find("file"), std::string::npos);
}

// Copies into an existing to folder and overwrites its Кадры.txt. Dates of nested files are kept,
// empty folders are made again, and links are left out.
TEST(CopyFolderContents, CopiesTheTreeWithDatesAndSkipsLinks) {
  TempFolder dir;
  dir.WriteBytes("from/Кадры.txt", "list");
  dir.WriteBytes("from/Кадры/Пролог/фон.jpg", "picture");
  fs::create_directories(dir / "from/пустая");
  fs::last_write_time(dir / "from/Кадры/Пролог/фон.jpg", AnHourAgo());
  dir.WriteBytes("secret.txt", "secret");
  fs::create_symlink(dir / "secret.txt", dir / "from/link.txt");
  dir.WriteBytes("to/Кадры.txt", "old");
  ASSERT_TRUE(CopyFolderContents(dir / "from", dir / "to").ok());
  EXPECT_EQ(dir.ReadBytes("to/Кадры.txt"), "list");
  EXPECT_EQ(dir.ReadBytes("to/Кадры/Пролог/фон.jpg"), "picture");
  EXPECT_EQ(fs::last_write_time(dir / "to/Кадры/Пролог/фон.jpg"),
            fs::last_write_time(dir / "from/Кадры/Пролог/фон.jpg"));
  EXPECT_TRUE(fs::is_directory(dir / "to/пустая"));
  // symlink_status checks for the link itself, so a link copied to the destination would count
  // even if it dangled.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "to/link.txt")));
}

TEST(CopyFolderContents, AMissingSourceIsReported) {
  TempFolder dir;
  EXPECT_FALSE(CopyFolderContents(dir / "missing", dir / "to").ok());
  // The failed copy leaves no destination folder behind.
  EXPECT_FALSE(fs::exists(dir / "to"));
}

// A rename onto an existing folder fails and leaves both trees intact. A rename of a missing
// source also fails.
TEST(RenameFolder, RenamesButNeverReplaces) {
  TempFolder dir;
  dir.WriteBytes("Кадры/Старое/a", "a");
  dir.WriteBytes("Кадры/Занято/b", "b");
  ASSERT_TRUE(RenameFolder(dir / "Кадры/Старое", dir / "Кадры/Новое").ok());
  EXPECT_EQ(dir.ReadBytes("Кадры/Новое/a"), "a");
  EXPECT_FALSE(RenameFolder(dir / "Кадры/Новое", dir / "Кадры/Занято").ok());
  EXPECT_EQ(dir.ReadBytes("Кадры/Новое/a"), "a");
  EXPECT_EQ(dir.ReadBytes("Кадры/Занято/b"), "b");
  EXPECT_FALSE(RenameFolder(dir / "Кадры/Нет", dir / "Кадры/Где").ok());
}

}  // namespace
}  // namespace editor
