/*
 * Tests FileEditCommand against a real QUndoStack: a command runs its edit through Execute, and
 * undo and redo put the named files back byte for byte. Push mirrors the workspace's order, so a
 * command reaches the stack only after its first Execute has succeeded. The cases cover new files,
 * files over the text limit, unreadable files, edits that fail halfway, merging of typing steps
 * and the restored handler.
 */
#include "editor/commands/editor_command.h"

#include <QUndoStack>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "gamedata/file_io.h"
#include "gamedata/ini_file.h"
#include "tests/support/temp_folder.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using gamedata::Status;
using testing_support::TempFolder;

// The command names the one file it may change. The lambda holds its own copies of path and value,
// so it outlives the caller's arguments.
std::unique_ptr<FileEditCommand> WriteKey(const fs::path& file, const std::string& value) {
  return std::make_unique<FileEditCommand>(
      QStringLiteral("edit"), ChangeScope{}, std::vector<fs::path>{file},
      [file, value] { return gamedata::IniWriteString(file, "диалог", "диалог", value); });
}

// Runs a command the way the workspace does: carried out, then pushed.
bool Push(QUndoStack& stack, std::unique_ptr<EditorCommand> command) {
  // Execute does the first run, and QUndoStack::push then calls redo; the handler test below shows
  // that push does not count as a restore. On failure the command is dropped rather than pushed.
  if (!command->Execute().ok()) {
    return false;
  }
  stack.push(command.release());
  return true;
}

TEST(FileEditCommand, UndoAndRedoRestoreTheFileByteForByte) {
  TempFolder dir;
  // Odd bytes around the key: LF endings, a comment-like line, trailing blanks.
  const std::string before = "[диалог]\nдиалог=старое  \n; ничего\n[фон]\r\nтекст=x";
  dir.WriteText("диалог.ini", before);
  const std::string before_bytes = dir.ReadBytes("диалог.ini");
  QUndoStack stack;
  ASSERT_TRUE(Push(stack, WriteKey(dir / "диалог.ini", "новое")));
  const std::string after_bytes = dir.ReadBytes("диалог.ini");
  ASSERT_NE(after_bytes, before_bytes);
  // Undo must give back the exact earlier bytes, odd endings included, and redo must give back the
  // bytes the edit wrote.
  stack.undo();
  EXPECT_EQ(dir.ReadBytes("диалог.ini"), before_bytes);
  stack.redo();
  EXPECT_EQ(dir.ReadBytes("диалог.ini"), after_bytes);
}

TEST(FileEditCommand, UndoRemovesAFileTheEditCreated) {
  TempFolder dir;
  QUndoStack stack;
  ASSERT_TRUE(Push(stack, WriteKey(dir / "переменные.ini", "1")));
  ASSERT_TRUE(fs::exists(dir / "переменные.ini"));
  // Undo deletes a file that did not exist before the edit, and redo creates it again.
  stack.undo();
  EXPECT_FALSE(fs::exists(dir / "переменные.ini"));
  stack.redo();
  EXPECT_TRUE(fs::exists(dir / "переменные.ini"));
}

// A file replaced whole, as a sound or a picture is.
std::unique_ptr<FileEditCommand> Replace(const fs::path& file, const std::string& bytes) {
  return std::make_unique<FileEditCommand>(
      QStringLiteral("replace"), ChangeScope{}, std::vector<fs::path>{file},
      [file, bytes] { return gamedata::WriteFileAtomically(file, bytes); });
}

TEST(FileEditCommand, AFileLargerThanAnyTextIsStillPutBackByUndo) {
  TempFolder dir;
  // The file is one byte over kTextFileByteLimit, so undo must restore a file beyond that limit.
  const std::string music(gamedata::kTextFileByteLimit + 1, 'm');
  dir.WriteBytes("фон.mp3", music);
  QUndoStack stack;
  ASSERT_TRUE(Push(stack, Replace(dir / "фон.mp3", "short")));
  stack.undo();
  EXPECT_EQ(dir.ReadBytes("фон.mp3"), music);
  stack.redo();
  EXPECT_EQ(dir.ReadBytes("фон.mp3"), "short");
}

TEST(FileEditCommand, WhatCannotBeReadIsNeitherOverwrittenNorDeleted) {
  TempFolder dir;
  // A named pipe cannot be read as a file. Execute fails with the file's name in its message and
  // leaves the pipe in place.
  ASSERT_EQ(mkfifo((dir / "фон.mp3").c_str(), 0600), 0);
  QUndoStack stack;
  auto command = Replace(dir / "фон.mp3", "new");
  const Status done = command->Execute();
  ASSERT_FALSE(done.ok());
  EXPECT_NE(done.message().find("фон.mp3"), std::string::npos) << done.message();
  EXPECT_TRUE(fs::is_fifo(dir / "фон.mp3"));
}

TEST(FileEditCommand, AFailedEditPutsBackWhatItWroteAndIsNotKept) {
  TempFolder dir;
  dir.WriteText("a.ini", "[a]\r\nk=1\r\n");
  const fs::path a = dir / "a.ini";
  // b lies in a folder that does not exist, so the second write fails after a has already been
  // changed.
  const fs::path b = dir / "missing-folder" / "b.ini";
  auto command = std::make_unique<FileEditCommand>(
      QStringLiteral("two files"), ChangeScope{}, std::vector<fs::path>{a, b}, [a, b] {
        if (Status first = gamedata::IniWriteInt(a, "a", "k", 2); !first.ok()) {
          return first;
        }
        return gamedata::IniWriteInt(b, "b", "k", 2);
      });
  const Status status = command->Execute();
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.message().find("Unable to write to"), std::string::npos);
  // a gets its old bytes back even though its own write succeeded.
  EXPECT_EQ(dir.ReadText("a.ini"), "[a]\r\nk=1\r\n");
}

TEST(FileEditCommand, TypingInOneFieldMergesIntoOneStep) {
  TempFolder dir;
  dir.WriteText("диалог.ini", "[диалог]\r\nдиалог=\r\n");
  const std::string original = dir.ReadBytes("диалог.ini");
  QUndoStack stack;
  for (const char* text : {"П", "Пр", "При"}) {
    auto command = WriteKey(dir / "диалог.ini", text);
    // Commands with the same merge key fold into one undo step, and undo then goes back to the
    // text before the first letter.
    command->SetMergeKey("message#0");
    ASSERT_TRUE(Push(stack, std::move(command)));
  }
  EXPECT_EQ(stack.count(), 1);
  const std::string typed = dir.ReadBytes("диалог.ini");
  stack.undo();
  EXPECT_EQ(dir.ReadBytes("диалог.ini"), original);
  stack.redo();
  EXPECT_EQ(dir.ReadBytes("диалог.ini"), typed);

  // Another field, or the same field after another control, is its own step.
  auto other = WriteKey(dir / "диалог.ini", "Прив");
  other->SetMergeKey("message#1");
  ASSERT_TRUE(Push(stack, std::move(other)));
  EXPECT_EQ(stack.count(), 2);
}

TEST(EditorCommand, RestoredHandlerHearsUndoAndLaterRedosOnly) {
  TempFolder dir;
  QUndoStack stack;
  auto command = WriteKey(dir / "диалог.ini", "x");
  int told = 0;
  // The counter stays at zero through execution and the push; only the later undo and redo raise
  // it.
  command->SetRestoredHandler([&told](const ChangeScope&, const Status&) { ++told; });
  ASSERT_TRUE(Push(stack, std::move(command)));
  EXPECT_EQ(told, 0);
  stack.undo();
  stack.redo();
  EXPECT_EQ(told, 2);
}

}  // namespace
}  // namespace editor
