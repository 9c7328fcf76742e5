#pragma once

#include <QString>
#include <QUndoCommand>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <optional>

#include "editor/commands/file_snapshot.h"
#include "editor/io/batch_journal.h"
#include "gamedata/status.h"

namespace editor {

// What an edit changed, so that the windows showing it can be refreshed after
// an undo or a redo.
struct ChangeScope {
  bool frame_tree = false;  // the tree and "Кадры.txt"
  bool project = false;     // project-wide files: variables, settings, menu, sounds
  std::string frame;        // name of the frame whose files changed, or empty
};

// The undo stack asks commands of the same id whether they merge; -1 never
// merges. Every id the editor uses is here, so no two kinds of command share
// one by accident.
enum class MergeId : int {
  kNone = -1,
  kFileEdit = 1,  // file edits with the same merge key: typing into one field, a drag
};

// One edit of the open project, on the undo stack. It is carried out at once
// by Execute(), which writes every file it changes; undo() puts the files
// back as they were and redo() as the edit left them.
class EditorCommand : public QUndoCommand {
 public:
  using RestoredHandler = std::function<void(const ChangeScope&, const gamedata::Status&)>;

  EditorCommand(const QString& text, ChangeScope scope);

  // Carries the edit out the first time. A failed edit leaves the files as
  // they were; the command is then dropped.
  virtual gamedata::Status Execute() = 0;

  // Whether the edit changed anything; one that did not is not kept.
  virtual bool HasEffect() const { return true; }

  const ChangeScope& scope() const { return scope_; }
  // Told after every undo and every redo but the first, with its outcome.
  void SetRestoredHandler(RestoredHandler handler) { restored_ = std::move(handler); }
  // Where the journal of an edit of several files goes; without it such an
  // edit writes its files one by one.
  void SetJournalRoots(JournalRoots roots) { journal_roots_ = std::move(roots); }

  void redo() final;
  void undo() final;

 protected:
  virtual gamedata::Status Undo() = 0;
  virtual gamedata::Status Redo() = 0;
  // Names the frame to show after this undo or redo, where the two differ.
  void SetShownFrame(std::string frame) { scope_.frame = std::move(frame); }
  const std::optional<JournalRoots>& journal_roots() const { return journal_roots_; }

 private:
  ChangeScope scope_;
  std::optional<JournalRoots> journal_roots_;
  RestoredHandler restored_;
  bool executed_ = false;
};

// An edit of a known set of files, undone and redone byte for byte from
// snapshots taken before and after it.
class FileEditCommand : public EditorCommand {
 public:
  using Edit = std::function<gamedata::Status()>;

  FileEditCommand(const QString& text, ChangeScope scope, std::vector<std::filesystem::path> files,
                  Edit edit);

  gamedata::Status Execute() override;
  bool HasEffect() const override { return before_ != after_; }

  // Consecutive edits with the same key (typing into one field) become one
  // undo step.
  void SetMergeKey(std::string key) { merge_key_ = std::move(key); }
  int id() const override;
  bool mergeWith(const QUndoCommand* other) override;

  const std::vector<FileSnapshot>& before() const { return before_; }
  const std::vector<FileSnapshot>& after() const { return after_; }

 protected:
  gamedata::Status Undo() override;
  gamedata::Status Redo() override;

 private:
  // Whether the command changes several files, so that a crash half way
  // must be caught by a journal.
  bool Journaled() const { return files_.size() > 1 && journal_roots().has_value(); }
  // Puts the files from `now` to `wanted`.
  gamedata::Status Restore(const std::vector<FileSnapshot>& now,
                           const std::vector<FileSnapshot>& wanted) const;

  std::vector<std::filesystem::path> files_;
  Edit edit_;
  std::vector<FileSnapshot> before_;
  std::vector<FileSnapshot> after_;
  std::string merge_key_;
};

// An edit that cannot be carried out (no frame chosen, nothing to delete):
// it fails with `message` and changes nothing, so the author is told why.
std::unique_ptr<FileEditCommand> MakeRefusedEdit(const QString& text, std::string_view message);

}  // namespace editor
