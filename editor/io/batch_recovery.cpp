/*
 * Deals with a journal left by an interrupted batch: it either completes the batch, undoes it, or
 * refuses and leaves the project read-only with the journal in place. `Recovery` skips the leading
 * steps already done and maps each remaining path to where it lies now. It gathers every obstacle
 * before touching anything. With no obstacles it takes the rest in order; otherwise, if only
 * folder moves were done, it moves them back in reverse and deletes the prepared folders and
 * temporaries. `RemoveStrayTemporaries` clears old temporary names when no journal is left.
 */
#include "editor/io/batch_recovery.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "editor/io/file_batch.h"
#include "editor/io/file_helpers.h"
#include "editor/io/file_messages.h"
#include "gamedata/file_io.h"
#include "gamedata/game_folder.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

namespace {

using Kind = BatchStep::Kind;

bool IsFolderStep(const BatchStep& step) {
  return step.kind == Kind::kMoveFolder || step.kind == Kind::kMakeFolder;
}

// Whether `path` holds the bytes the step meant: a regular file, no link.
bool HoldsMeantBytes(const fs::path& path, const BatchStep& step) {
  std::error_code error;
  // `symlink_status` makes a link count as not holding the bytes, even if it points at a matching
  // file.
  if (!fs::is_regular_file(fs::symlink_status(path, error))) {
    return false;
  }
  const auto bytes = gamedata::ReadFileBytes(path, gamedata::kWholeFileByteLimit);
  return bytes && bytes->size() == step.size && ContentChecksum(*bytes) == step.checksum;
}

class Recovery {
 public:
  Recovery(const JournalRoots& roots, std::vector<BatchStep> steps)
      : roots_(roots), project_(roots.project), steps_(std::move(steps)) {}

  BatchRecovery Run();

 private:
  bool Done(const BatchStep& step) const;
  // What stops the step from being taken with the steps from `first` not
  // yet taken; empty when nothing does.
  std::string Obstacle(std::size_t index, std::size_t first) const;
  fs::path Now(fs::path path, std::size_t index, std::size_t first) const;
  bool Confined(const fs::path& path) const;
  std::string Summary(std::size_t first) const;

  JournalRoots roots_;
  gamedata::GameFolder project_;
  std::vector<BatchStep> steps_;
};

// Judged only from the disk. A folder step is done when its source is gone and its target exists.
// A put is done when the temporary is gone and the target holds the meant bytes. A removal is done
// when its target is absent.
bool Recovery::Done(const BatchStep& step) const {
  switch (step.kind) {
    case Kind::kMoveFolder:
    case Kind::kMakeFolder:
      return !EntryExists(step.from) && EntryExists(step.to);
    case Kind::kPutFile:
      return !EntryExists(step.from) && HoldsMeantBytes(step.to, step);
    case Kind::kRemoveFile:
      return !EntryExists(step.to);
  }
  return false;
}

// Journal paths are as they will be once the earlier steps are taken. Walking back over the folder
// steps from `first` to `index` that are not yet taken puts each moved prefix back to its source.
// Example: step 0 moves "/P/a" to "/P/b" and is not done, and step 1 puts "/P/b/t" over "/P/b/f";
// for step 1, "/P/b/t" is found now at "/P/a/t".
fs::path Recovery::Now(fs::path path, std::size_t index, std::size_t first) const {
  for (std::size_t i = index; i-- > first;) {
    if (!IsFolderStep(steps_[i])) {
      continue;
    }
    if (const auto below = PathBelow(steps_[i].to, path)) {
      path = below->empty() ? steps_[i].from : steps_[i].from / *below;
    }
  }
  return path;
}

bool Recovery::Confined(const fs::path& path) const {
  // A path below the project passes only if its parent folder is held by the game, according to
  // `HeldByGame`.
  if (!PathBelow(roots_.project, path)) {
    return true;  // the kept-aside place, which the editor itself made
  }
  return HeldByGame(project_, path.parent_path());
}

std::string Recovery::Obstacle(std::size_t index, std::size_t first) const {
  const BatchStep& step = steps_[index];
  const fs::path from = Now(step.from, index, first);
  const fs::path to = Now(step.to, index, first);
  // A removal has no source to check.
  if (!Confined(to) || (step.kind != Kind::kRemoveFile && !Confined(from))) {
    return "путь " + QuotedPath(step.to) + " ведёт за пределы проекта";
  }
  switch (step.kind) {
    case Kind::kMoveFolder:
    case Kind::kMakeFolder:
      if (!IsFolderEntry(from)) {
        return "нет папки " + QuotedPath(step.from);
      }
      // A folder step needs its source folder present and its target free.
      return EntryExists(to) ? "папка " + QuotedPath(step.to) + " уже есть" : std::string();
    case Kind::kPutFile:
      if (!EntryExists(from)) {
        return "нет временного файла " + QuotedPath(step.from) + " для " + QuotedPath(step.to);
      }
      // The temporary must hold exactly the recorded size and checksum.
      return HoldsMeantBytes(from, step) ? std::string()
                                         : "временный файл " + QuotedPath(step.from) + " для " +
                                               QuotedPath(step.to) + " повреждён";
    case Kind::kRemoveFile:
      return std::string();
  }
  return std::string();
}

std::string Recovery::Summary(std::size_t first) const {
  int folders = 0;
  int files = 0;
  for (std::size_t i = first; i < steps_.size(); ++i) {
    ++(IsFolderStep(steps_[i]) ? folders : files);
  }
  return "папок перенесено: " + std::to_string(folders) +
         ", файлов заменено или удалено: " + std::to_string(files) + ".";
}

BatchRecovery Recovery::Run() {
  const BatchJournal journal(roots_);
  std::size_t first = 0;
  // For example, with three steps of which the first two are done, `first` is 2.
  while (first < steps_.size() && Done(steps_[first])) {
    ++first;
  }
  std::string obstacles;
  // Every remaining step is checked before any is taken, so either all of them go ahead or none
  // does.
  for (std::size_t i = first; i < steps_.size(); ++i) {
    if (std::string obstacle = Obstacle(i, first); !obstacle.empty()) {
      obstacles += (obstacles.empty() ? "" : "; ") + obstacle;
    }
  }
  BatchRecovery result;
  if (obstacles.empty()) {
    for (std::size_t i = first; i < steps_.size(); ++i) {
      Status taken = Status::Ok();
      const BatchStep& step = steps_[i];
      if (IsFolderStep(step)) {
        taken = MoveFolder(step.from, step.to);
      } else if (step.kind == Kind::kPutFile) {
        // POSIX `rename` replaces an existing target file in one step.
        if (::rename(step.from.c_str(), step.to.c_str()) != 0) {
          taken = Status::Error(FileProblem(file_messages::kCannotWriteFile, step.to,
                                            std::error_code(errno, std::generic_category())));
        }
      } else {
        std::error_code error;
        // The removal's error is ignored; a target already gone is what the step wants.
        fs::remove(step.to, error);
      }
      // On failure the journal stays, so the next recovery skips the steps done by then and starts
      // from the rest.
      if (!taken.ok()) {
        result.refusal =
            Status::Error("Прерванную правку проекта не удалось завершить: " + taken.message() +
                          ". Проект открыт только для чтения.");
        result.notice = result.refusal.message();
        return result;
      }
      // Each step's rename or removal is flushed to disk before the next step is taken.
      FlushFolder(step.to.parent_path());
    }
    (void)journal.Remove();
    result.notice = "Прерванная правка проекта завершена: " + Summary(first);
    return result;
  }
  // True on an empty range: with `first` 0 nothing was done, and undoing only deletes what was
  // prepared.
  const bool only_folders_moved = std::all_of(
      steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(first), IsFolderStep);
  if (!only_folders_moved) {
    result.refusal = Status::Error(
        "Прерванная правка проекта не может быть ни завершена, ни отменена: " + obstacles +
        ". Сделано шагов: " + std::to_string(first) + " из " + std::to_string(steps_.size()) +
        "; журнал " + QuotedPath(journal.path()) + " оставлен. Проект открыт только для чтения.");
    result.notice = result.refusal.message();
    return result;
  }
  // Nothing but folders moved yet: moving them back restores the project as
  // it was before the command, and the new files are not needed.
  for (std::size_t i = first; i-- > 0;) {
    // Reverse order undoes the later moves first, so each folder's `to` path is exactly where it
    // is at that moment.
    if (Status back = MoveFolder(steps_[i].to, steps_[i].from); !back.ok()) {
      result.refusal =
          Status::Error("Прерванную правку проекта не удалось отменить: " + back.message() +
                        ". Проект открыт только для чтения.");
      result.notice = result.refusal.message();
      return result;
    }
  }
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    // With every move undone, a step's prepared source lies where `Now` maps it through all
    // earlier folder steps. Moves and removals need no cleanup here, because no file step was
    // taken before `first`.
    const fs::path prepared = Now(steps_[i].from, i, 0);
    if (steps_[i].kind == Kind::kMakeFolder) {
      (void)DeleteFolderTree(prepared);
    } else if (steps_[i].kind == Kind::kPutFile) {
      ::unlink(prepared.c_str());
    }
  }
  (void)journal.Remove();
  // The obstacles are kept in the message so the author learns why the batch was undone.
  result.notice = "Прерванная правка проекта отменена, проект остался прежним: " + obstacles + ".";
  return result;
}

}  // namespace

BatchRecovery RecoverInterruptedBatch(const JournalRoots& roots) {
  const BatchJournal journal(roots);
  // With no journal, a default-constructed result is returned.
  if (!journal.Exists()) {
    return {};
  }
  gamedata::Result<std::vector<BatchStep>> steps = journal.Read();
  // A journal that cannot be read or is damaged is not acted on at all.
  if (!steps) {
    BatchRecovery result;
    result.refusal = Status::Error(steps.status().message() +
                                   " Прерванная правка не завершена и не отменена; проект открыт "
                                   "только для чтения.");
    result.notice = result.refusal.message();
    return result;
  }
  return Recovery(roots, std::move(*steps)).Run();
}

void RemoveStrayTemporaries(const fs::path& project, fs::file_time_type started) {
  // While a journal exists its temporaries may still be needed for recovery, so nothing is
  // removed; only the journal's path is used here, so no kept-aside root is needed.
  if (BatchJournal(JournalRoots{project, {}}).Exists()) {
    return;
  }
  std::error_code error;
  std::vector<fs::path> stray;
  for (auto it = fs::recursive_directory_iterator(project, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // `symlink_status` keeps links out of both cases below, so they are never followed or deleted.
    const fs::file_status status = it->symlink_status(error);
    const bool file = fs::is_regular_file(status);
    // Prepared folders are made only beside frame folders and "Кадры".
    const bool folder = fs::is_directory(status) && it.depth() <= 1;
    if ((file || folder) && gamedata::IsTemporaryName(it->path().filename().string()) &&
        fs::last_write_time(it->path(), error) < started && !error) {
      stray.push_back(it->path());
      if (folder) {
        // A stray folder is deleted whole, so the walk does not go into it.
        it.disable_recursion_pending();
      }
    }
  }
  // Deletion waits until after the walk so the iterator does not see its folders change; errors of
  // both removals are ignored.
  for (const fs::path& path : stray) {
    (void)DeleteFolderTree(path);
    std::error_code removed;
    fs::remove(path, removed);
  }
}

}  // namespace editor
