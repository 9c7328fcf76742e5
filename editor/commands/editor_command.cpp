#include "editor/commands/editor_command.h"

#include <algorithm>

#include "editor/io/file_batch.h"

namespace editor {

using gamedata::Status;

EditorCommand::EditorCommand(const QString& text, ChangeScope scope)
    : QUndoCommand(text), scope_(std::move(scope)) {}

void EditorCommand::redo() {
  // The stack redoes a command as it is pushed; Execute() has done it then.
  if (!executed_) {
    executed_ = true;
    return;
  }
  const Status status = Redo();
  if (restored_) {
    restored_(scope_, status);
  }
}

void EditorCommand::undo() {
  const Status status = Undo();
  if (restored_) {
    restored_(scope_, status);
  }
}

FileEditCommand::FileEditCommand(const QString& text, ChangeScope scope,
                                 std::vector<std::filesystem::path> files, Edit edit)
    : EditorCommand(text, std::move(scope)), files_(std::move(files)), edit_(std::move(edit)) {}

Status FileEditCommand::Execute() {
  before_ = TakeSnapshots(files_);
  // What cannot be read now could not be put back by an undo.
  if (Status readable = CheckSnapshotsReadable(before_); !readable.ok()) {
    return readable;
  }
  // The way back is journaled before an edit of several files writes any:
  // a crash half way is undone when the project opens again.
  FileBatch way_back(journal_roots().value_or(JournalRoots{}));
  if (Journaled()) {
    for (const FileSnapshot& snapshot : before_) {
      way_back.ChangeFile({snapshot.path, std::nullopt, snapshot.bytes});
    }
  }
  if (Status done = way_back.Guard(edit_); !done.ok()) {
    // Whatever part of the edit got written is taken back.
    (void)RestoreSnapshots(before_);
    return done;
  }
  after_ = TakeSnapshots(files_);
  return Status::Ok();
}

int FileEditCommand::id() const {
  return static_cast<int>(merge_key_.empty() ? MergeId::kNone : MergeId::kFileEdit);
}

bool FileEditCommand::mergeWith(const QUndoCommand* other) {
  const auto* next = dynamic_cast<const FileEditCommand*>(other);
  if (next == nullptr || next->merge_key_ != merge_key_ || next->files_ != files_) {
    return false;
  }
  after_ = next->after_;
  // Typing that ended where it began leaves nothing to undo.
  setObsolete(before_ == after_);
  return true;
}

Status FileEditCommand::Restore(const std::vector<FileSnapshot>& now,
                                const std::vector<FileSnapshot>& wanted) const {
  const auto readable = [](const FileSnapshot& snapshot) { return !snapshot.unreadable; };
  if (!Journaled() || now.size() != wanted.size() ||
      !std::all_of(now.begin(), now.end(), readable) ||
      !std::all_of(wanted.begin(), wanted.end(), readable)) {
    return RestoreSnapshots(wanted);
  }
  FileBatch batch(*journal_roots());
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (now[i].bytes != wanted[i].bytes) {
      batch.ChangeFile({wanted[i].path, now[i].bytes, wanted[i].bytes});
    }
  }
  return batch.Run();
}

Status FileEditCommand::Undo() {
  return Restore(after_, before_);
}

Status FileEditCommand::Redo() {
  return Restore(before_, after_);
}

std::unique_ptr<FileEditCommand> MakeRefusedEdit(const QString& text, std::string_view message) {
  return std::make_unique<FileEditCommand>(
      text, ChangeScope{}, std::vector<std::filesystem::path>{},
      [message = std::string(message)] { return gamedata::Status::Error(message); });
}

}  // namespace editor
