/*
 * Applies a set of folder moves, new folders and file replacements or removals to a project as one
 * unit that can be finished after a crash. Callers queue actions with MoveFolder, MakeFolder and
 * ChangeFile(s), then call Run or Guard. Both first call Stage, which prepares each action beside
 * its target (a hidden temporary file or folder, placed by Before where the target's folder lies
 * now), syncs the file system and writes the BatchJournal. Run then takes the steps in order,
 * undoing earlier ones in reverse when one fails. Guard takes no step and keeps the journal only
 * while the caller's edit runs. An environment variable can kill the process at numbered points
 * for crash tests.
 */
#include "editor/io/file_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <set>
#include <system_error>

#include "editor/io/file_helpers.h"
#include "editor/io/file_messages.h"
#include "gamedata/file_io.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

namespace {

// Reads errno, so it must be called right after the failing call, before anything else can
// overwrite errno.
std::error_code LastError() {
  return std::error_code(errno, std::generic_category());
}

// The mode a replacement takes: that of the file it replaces, or the usual
// one for a new file; nothing when the file must not be replaced.
std::optional<mode_t> ReplacementMode(const fs::path& path, std::error_code& error) {
  struct stat existing {};
  // lstat does not follow a link, so a link is seen as itself and is refused below, not written
  // through.
  if (::lstat(path.c_str(), &existing) != 0) {
    if (errno == ENOENT) {
      // No entry means a new file, which gets 0644.
      return mode_t{0644};
    }
    error = LastError();
    return std::nullopt;
  }
  if (!S_ISREG(existing.st_mode)) {
    // A link, pipe or device is refused with the same code as a folder, even though it is not a
    // folder.
    error = std::make_error_code(std::errc::is_a_directory);
    return std::nullopt;
  }
  // A file nobody may write is read-only, as the desktop's attribute is.
  if ((existing.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) {
    error = std::make_error_code(std::errc::permission_denied);
    return std::nullopt;
  }
  // Keeps the permission and setuid, setgid and sticky bits and drops the type bits: st_mode
  // 0100640 gives 0640.
  return existing.st_mode & 07777;
}

// A hidden place beside `path` for its temporary or its new folder, in the
// pattern that RemoveLeftoverTemporaries knows.
std::string HiddenPattern(const fs::path& parent, const fs::path& name) {
  // For example parent "/p/frames" and name "a.txt" give "/p/frames/.a.txt.XXXXXX"; mkstemp and
  // mkdtemp overwrite the six X's in place, so the string must stay writable and keep its length.
  return (parent / ("." + name.string() + ".XXXXXX")).string();
}

// Writes a temporary file beside `path`; its name, or nothing with `error`.
std::optional<std::string> WriteTemporary(const fs::path& path, const std::string& bytes,
                                          std::error_code& error) {
  const auto mode = ReplacementMode(path, error);
  if (!mode) {
    return std::nullopt;
  }
  std::string name = HiddenPattern(path.parent_path(), path.filename());
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    error = LastError();
    return std::nullopt;
  }
  // The temporary takes the replaced file's mode before it is renamed over it, so the rename keeps
  // the file's permissions.
  const bool written = gamedata::WriteAllBytes(fd, bytes) && ::fchmod(fd, *mode) == 0;
  if (!written) {
    error = LastError();
  }
  // A close failure is only reported when the write itself succeeded, so the first error found is
  // the one kept.
  if (::close(fd) != 0 && written) {
    error = LastError();
  }
  if (error) {
    ::unlink(name.c_str());
    return std::nullopt;
  }
  return name;
}

}  // namespace

gamedata::Result<std::optional<std::string>> ReadContent(const fs::path& path) {
  std::error_code error;
  // symlink_status reports a link as a link; the error overload does not throw.
  const fs::file_status status = fs::symlink_status(path, error);
  if (!fs::exists(status)) {
    // An empty optional means no file at all, which differs from a file holding zero bytes.
    return std::optional<std::string>();
  }
  // A link is replaced by a batch, never written through, and what it points
  // to may lie outside the project: it is not taken for the file's content.
  std::optional<std::string> bytes =
      fs::is_regular_file(status) ? gamedata::ReadFileBytes(path) : std::nullopt;
  if (!bytes) {
    // A non-regular entry gives operation_not_permitted; a regular file whose read failed gives
    // io_error.
    return Status::Error(FileProblem(
        "Не удалось прочитать файл", path,
        std::make_error_code(fs::is_regular_file(status) ? std::errc::io_error
                                                         : std::errc::operation_not_permitted)));
  }
  return bytes;
}

namespace {

// The pointer to a member picks `before` or `after`, so one loop serves both; the result keeps the
// order and count of `changes`.
std::vector<FileContent> Contents(const std::vector<FileChange>& changes,
                                  std::optional<std::string> FileChange::*state) {
  std::vector<FileContent> contents;
  contents.reserve(changes.size());
  for (const FileChange& change : changes) {
    contents.push_back({change.path, change.*state});
  }
  return contents;
}

}  // namespace

std::vector<FileContent> ContentsBefore(const std::vector<FileChange>& changes) {
  return Contents(changes, &FileChange::before);
}

std::vector<FileContent> ContentsAfter(const std::vector<FileChange>& changes) {
  return Contents(changes, &FileChange::after);
}

// The comparison is element by element, with no file system access or normalisation. Root "/p"
// with path "/p/a/b" gives "a/b", path "/p" gives an empty path, and "/pq/a" gives nothing because
// "pq" differs from "p".
std::optional<fs::path> PathBelow(const fs::path& root, const fs::path& path) {
  auto part = path.begin();
  for (const fs::path& root_part : root) {
    if (part == path.end() || *part != root_part) {
      return std::nullopt;
    }
    ++part;
  }
  fs::path below;
  for (; part != path.end(); ++part) {
    below /= *part;
  }
  return below;
}

namespace {

// The kill point armed for this process: -1 for none, a step number, or
// `end_point` for "end".
long ArmedKillPoint(long end_point) {
  const char* const armed = std::getenv(FileBatch::kKillPointVariable);
  if (armed == nullptr) {
    return -1;
  }
  if (std::string_view(armed) == "end") {
    return end_point;
  }
  char* end = nullptr;
  const long point = std::strtol(armed, &end, 10);
  // Only a whole decimal number counts: "3x" or an empty value gives -1, meaning no kill point.
  return end != armed && *end == '\0' ? point : -1;
}

void KillAt(long armed, long point) {
  if (armed == point) {
    ::raise(SIGKILL);
  }
}

}  // namespace

FileBatch::FileBatch(JournalRoots roots) : roots_(std::move(roots)) {}

void FileBatch::MoveFolder(fs::path from, fs::path to) {
  // The three empty members are after, before and prepared, which a folder move does not use.
  actions_.push_back({{BatchStep::Kind::kMoveFolder, std::move(from), std::move(to)}, {}, {}, {}});
}

void FileBatch::MakeFolder(fs::path to) {
  // `from` stays empty until Prepare sets it to the hidden folder.
  actions_.push_back({{BatchStep::Kind::kMakeFolder, {}, std::move(to)}, {}, {}, {}});
}

void FileBatch::ChangeFile(const FileChange& change) {
  const BatchStep::Kind kind =
      change.after ? BatchStep::Kind::kPutFile : BatchStep::Kind::kRemoveFile;
  // `before` is kept only for TakeBack; the journal step itself holds only the kind and the paths.
  actions_.push_back({{kind, {}, change.path}, change.after, change.before, {}});
}

void FileBatch::ChangeFiles(const std::vector<FileChange>& changes) {
  for (const FileChange& change : changes) {
    ChangeFile(change);
  }
}

// Walks earlier steps backwards and undoes each folder move or creation that lies at or above
// `path`. If step 0 moves /p/a to /p/b, step 1's /p/b/x.txt gives /p/a/x.txt, which is where it
// lies while preparing, since no step is taken yet. For a new folder, `from` is its hidden name,
// so paths inside it map into the prepared folder.
fs::path FileBatch::Before(fs::path path, std::size_t index) const {
  for (std::size_t i = index; i-- > 0;) {
    const BatchStep& step = actions_[i].step;
    if (step.kind != BatchStep::Kind::kMoveFolder && step.kind != BatchStep::Kind::kMakeFolder) {
      continue;
    }
    if (const auto below = PathBelow(step.to, path)) {
      path = below->empty() ? step.from : step.from / *below;
    }
  }
  return path;
}

Status FileBatch::Prepare() {
  const gamedata::GameFolder project(roots_.project);
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    Action& action = actions_[i];
    BatchStep& step = action.step;
    // Where the target's folder is on disk now, before any step runs.
    const fs::path parent_now = Before(step.to.parent_path(), i);
    // Neither a temporary nor a rename goes through a link out of the
    // project; the kept-aside place is the editor's own.
    for (const fs::path& place : {parent_now, Before(step.from, i).parent_path()}) {
      // A file step's `from` is empty and maps to an empty place, which PathBelow never puts under
      // the project, so only real places are checked.
      if (PathBelow(roots_.project, place) && !HeldByGame(project, place)) {
        return Status::Error(FileProblem(file_messages::kCannotWriteFile, step.to,
                                         std::make_error_code(std::errc::permission_denied)) +
                             " (путь ведёт за пределы проекта)");
      }
    }
    if (step.kind == BatchStep::Kind::kMakeFolder) {
      // The folder is made where its parent lies now. `from` names it as it will be found when the
      // step runs, after earlier moves have carried it along.
      std::string name = HiddenPattern(parent_now, step.to.filename());
      if (::mkdtemp(name.data()) == nullptr) {
        return Status::Error(FileProblem(file_messages::kCannotCreateFolder, step.to, LastError()));
      }
      action.prepared = name;
      step.from = step.to.parent_path() / action.prepared.filename();
    } else if (step.kind == BatchStep::Kind::kPutFile) {
      std::error_code error;
      const fs::path target_now = parent_now / step.to.filename();
      const auto temporary = WriteTemporary(target_now, *action.after, error);
      if (!temporary) {
        return Status::Error(FileProblem(file_messages::kCannotWriteFile, step.to, error));
      }
      action.prepared = *temporary;
      step.from = step.to.parent_path() / action.prepared.filename();
      // Size and checksum go into the journal, so recovery can tell a good temporary from a
      // damaged one.
      step.size = action.after->size();
      step.checksum = ContentChecksum(*action.after);
    }
  }
  return Status::Ok();
}

void FileBatch::DropPrepared() const {
  // Walks in reverse order of preparation. Errors are ignored, and an entry already renamed to its
  // target is simply not found.
  for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
    if (it->prepared.empty()) {
      continue;
    }
    if (it->step.kind == BatchStep::Kind::kMakeFolder) {
      (void)DeleteFolderTree(it->prepared);
    } else {
      ::unlink(it->prepared.c_str());
    }
  }
}

Status FileBatch::Take(const Action& action) const {
  const BatchStep& step = action.step;
  switch (step.kind) {
    case BatchStep::Kind::kMoveFolder:
    case BatchStep::Kind::kMakeFolder:
      // editor::MoveFolder refuses an existing target, while a file rename below replaces its
      // target atomically.
      return editor::MoveFolder(step.from, step.to);
    case BatchStep::Kind::kPutFile:
      if (::rename(step.from.c_str(), step.to.c_str()) != 0) {
        return Status::Error(FileProblem(file_messages::kCannotWriteFile, step.to, LastError()));
      }
      return Status::Ok();
    case BatchStep::Kind::kRemoveFile:
      // A file already gone counts as removed, so repeating the step changes nothing.
      if (::unlink(step.to.c_str()) != 0 && errno != ENOENT) {
        return Status::Error(FileProblem(file_messages::kCannotDeleteFile, step.to, LastError()));
      }
      return Status::Ok();
  }
  return Status::Ok();
}

Status FileBatch::TakeBack(const Action& action) const {
  const BatchStep& step = action.step;
  if (step.kind == BatchStep::Kind::kMoveFolder || step.kind == BatchStep::Kind::kMakeFolder) {
    // Moves the folder back to `from`; for a new folder that is its hidden name, which
    // DropPrepared then deletes.
    return editor::MoveFolder(step.to, step.from);
  }
  if (action.before) {
    // A file that existed is rewritten whole from `before`; one that did not exist is unlinked
    // below.
    return WriteWholeFile(step.to, *action.before);
  }
  if (::unlink(step.to.c_str()) != 0 && errno != ENOENT) {
    return Status::Error(FileProblem(file_messages::kCannotDeleteFile, step.to, LastError()));
  }
  return Status::Ok();
}

Status FileBatch::Stage() {
  if (Status prepared = Prepare(); !prepared.ok()) {
    DropPrepared();
    return prepared;
  }
  // The new bytes are on disk before the journal that promises them is.
  const int project = ::open(roots_.project.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (project >= 0) {
    ::syncfs(project);
    ::close(project);
  }
  std::vector<BatchStep> steps;
  steps.reserve(actions_.size());
  for (const Action& action : actions_) {
    // The journal steps carry the `from`, size and checksum that Prepare filled in.
    steps.push_back(action.step);
  }
  if (Status written = BatchJournal(roots_).Write(steps); !written.ok()) {
    DropPrepared();
    return written;
  }
  return Status::Ok();
}

Status FileBatch::Guard(const std::function<Status()>& edit) {
  // With nothing to protect, the edit runs alone.
  if (actions_.empty()) {
    return edit();
  }
  if (Status staged = Stage(); !staged.ok()) {
    // A file that may not be replaced (read-only): the edit fails on it
    // with its own message and takes back what it wrote.
    return edit();
  }
  const long armed = ArmedKillPoint(2);
  KillAt(armed, 0);
  const Status done = edit();
  KillAt(armed, 1);
  // The journal goes first: without it, what was prepared is only stray.
  const Status removed = BatchJournal(roots_).Remove();
  DropPrepared();
  KillAt(armed, 2);
  // The edit's own failure takes precedence over a failure to remove the journal.
  return done.ok() ? removed : done;
}

Status FileBatch::Run() {
  if (actions_.empty()) {
    return Status::Ok();
  }
  if (Status staged = Stage(); !staged.ok()) {
    return staged;
  }
  const BatchJournal journal(roots_);
  // "end" is one past the last step number, so it never collides with a step: with 3 actions,
  // steps kill at 1 to 3 and "end" at 4.
  const long end_point = static_cast<long>(actions_.size()) + 1;
  const long armed = ArmedKillPoint(end_point);
  KillAt(armed, 0);
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (Status taken = Take(actions_[i]); !taken.ok()) {
      // Undoes steps i-1 down to 0, since later steps may depend on earlier folder moves; step i
      // failed and is not undone. Errors while undoing are ignored.
      for (std::size_t back = i; back-- > 0;) {
        (void)TakeBack(actions_[back]);
      }
      DropPrepared();
      (void)journal.Remove();
      return taken;
    }
    KillAt(armed, static_cast<long>(i) + 1);
  }
  // The set drops duplicates, so each folder is flushed once, and the renames are on disk before
  // the journal goes.
  std::set<fs::path> folders;
  for (const Action& action : actions_) {
    folders.insert(action.step.to.parent_path());
  }
  for (const fs::path& folder : folders) {
    FlushFolder(folder);
  }
  Status removed = journal.Remove();
  KillAt(armed, end_point);
  return removed;
}

}  // namespace editor
