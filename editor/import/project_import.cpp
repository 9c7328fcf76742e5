/*
 * Imports a project from another editor installation: it lists that installation's projects, finds
 * a free name here, and copies one project's folder into ours. CopyProjectIn checks source and
 * destination and makes a uniquely named hidden staging folder beside our games. It then runs
 * ProjectCopy's Survey and then Copy, moves older-layout frame folders into the frames folder, and
 * finally renames the staging folder into place. Any failure deletes the staging folder. Notes for
 * the author gather in the result along the way and are dropped on failure. AddImportedProject
 * then records the new name in the project list.
 */
#include "editor/import/project_import.h"

#include "editor/import/import_messages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "editor/io/file_helpers.h"
#include "editor/io/file_messages.h"
#include "editor/model/installation.h"
#include "editor/model/messages.h"
#include "editor/model/names.h"
#include "editor/model/project_list.h"
#include "gamedata/file_io.h"
#include "gamedata/game_folder.h"
#include "gamedata/text_list.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

namespace {

// Copy buffer size: each read moves at most 256 KiB, and progress is reported after each chunk.
constexpr std::size_t kChunk = 256 * 1024;

// Folders of the game itself, never taken for an older project's frame.
constexpr std::array<std::string_view, 3> kGameFolders = {gamedata::names::kFramesFolder, "меню",
                                                          "звуки"};

// Compares through QString without regard to case, so a game folder written in other letter case
// still counts.
bool IsGameFolder(std::string_view name) {
  const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  for (const std::string_view folder : kGameFolders) {
    if (wanted.compare(QString::fromUtf8(folder.data(), static_cast<qsizetype>(folder.size())),
                       Qt::CaseInsensitive) == 0) {
      return true;
    }
  }
  return false;
}

// Wraps errno as it stands, so it must be called right after the failing system call, before
// anything else can change errno.
std::error_code LastError() {
  return std::error_code(errno, std::generic_category());
}

// Owns a POSIX file descriptor and closes it on destruction unless it is negative.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int get() const { return fd_; }
  // Closes now and returns close's result, so a failing close can be reported. fd_ becomes -1, so
  // the destructor does not close again.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

struct Entry {
  fs::path relative;
  bool folder = false;
  std::int64_t size = 0;
};

// One import: the survey of the source, the copy into the hidden folder,
// the older layout's frame folders moved, and the rename into place.
class ProjectCopy {
 public:
  ProjectCopy(fs::path source, fs::path staging, const ImportProgressHandler& progress,
              std::vector<std::string>& notes)
      : source_(std::move(source)),
        staging_(std::move(staging)),
        progress_(progress),
        notes_(notes) {}

  // Walks the source without following links. Directories and regular files are recorded with
  // their relative paths; links and special files are noted and skipped. The iterator yields each
  // folder before its contents, which Copy relies on.
  Status Survey() {
    std::error_code error;
    fs::recursive_directory_iterator it(source_, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      const fs::file_status status = it->symlink_status(error);
      if (error) {
        return Status::Error(FileProblem(file_messages::kCannotRead, it->path(), error));
      }
      const fs::path relative = it->path().lexically_relative(source_);
      if (fs::is_directory(status)) {
        entries_.push_back(Entry{relative, true, 0});
      } else if (fs::is_regular_file(status)) {
        // Sizes sum into the totals that progress is reported against.
        const auto size = static_cast<std::int64_t>(it->file_size(error));
        if (error) {
          return Status::Error(FileProblem(file_messages::kCannotReadFile, it->path(), error));
        }
        entries_.push_back(Entry{relative, false, size});
        ++progress_state_.files_total;
        progress_state_.bytes_total += size;
      } else {
        notes_.push_back(import_messages::NotCopiedLinkOrSpecial(relative.string()));
      }
    }
    if (error) {
      return Status::Error(FileProblem(file_messages::kCannotReadFolder, source_, error));
    }
    // Reports once after the whole walk; a handler returning false cancels.
    return Report() ? Status::Ok() : Cancelled();
  }

  // Replays the survey in order into staging. create_directory makes only one level, which works
  // because parents come first.
  Status Copy() {
    for (const Entry& entry : entries_) {
      const fs::path target = staging_ / entry.relative;
      if (entry.folder) {
        std::error_code error;
        fs::create_directory(target, error);
        if (error) {
          return Status::Error(FileProblem(file_messages::kCannotCreateFolder, target, error));
        }
        continue;
      }
      if (Status copied = CopyFile(source_ / entry.relative, target); !copied.ok()) {
        return copied;
      }
      ++progress_state_.files_done;
      if (!Report()) {
        return Cancelled();
      }
    }
    return Status::Ok();
  }

  static Status Cancelled() { return Status::Error(std::string(messages::kImportCancelled)); }

 private:
  // With no handler set, reporting never cancels.
  bool Report() { return !progress_ || progress_(progress_state_); }

  // Streams one regular file, never through a link, keeping its date and
  // its permissions (the game's player stays runnable).
  Status CopyFile(const fs::path& from, const fs::path& to) {
    // O_NOFOLLOW makes open fail if a link now stands where the file was surveyed.
    Descriptor in(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (in.get() < 0 || ::fstat(in.get(), &info) != 0) {
      return Status::Error(FileProblem(file_messages::kCannotReadFile, from, LastError()));
    }
    // fstat checks the descriptor actually opened, so a path that is no longer a regular file is
    // refused.
    if (!S_ISREG(info.st_mode)) {
      return Status::Error(FileProblem(file_messages::kCannotReadFile, from,
                                       std::make_error_code(std::errc::invalid_argument)));
    }
    // Keeps the source's permission bits and adds owner read and write: a 0555 file is created
    // 0755.
    const mode_t mode = (info.st_mode & 0777) | S_IRUSR | S_IWUSR;
    // O_EXCL refuses a target that already exists instead of writing into it.
    Descriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (out.get() < 0) {
      return Status::Error(FileProblem(file_messages::kCannotWriteFile, to, LastError()));
    }
    std::vector<char> buffer(kChunk);
    for (;;) {
      const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
      // A read interrupted by a signal is retried; zero bytes means end of file.
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got < 0) {
        return Status::Error(FileProblem(file_messages::kCannotReadFile, from, LastError()));
      }
      if (got == 0) {
        break;
      }
      if (!gamedata::WriteAllBytes(
              out.get(), std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
        return Status::Error(FileProblem(file_messages::kCannotWriteFile, to, LastError()));
      }
      // Progress counts bytes per chunk, so a cancel can stop in the middle of a large file.
      progress_state_.bytes_done += got;
      if (!Report()) {
        return Cancelled();
      }
    }
    // Access and modification times are copied; a failure here is ignored and does not fail the
    // copy.
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    (void)::futimens(out.get(), times);
    // The data is synced and the descriptor closed before success is reported, so the later rename
    // moves complete files.
    if (::fsync(out.get()) != 0 || out.Close() != 0) {
      return Status::Error(FileProblem(file_messages::kCannotWriteFile, to, LastError()));
    }
    return Status::Ok();
  }

  fs::path source_;
  fs::path staging_;
  // References: the handler and the notes belong to the caller and must outlive this object.
  const ImportProgressHandler& progress_;
  std::vector<std::string>& notes_;
  std::vector<Entry> entries_;
  ImportProgress progress_state_;
};

// An older project kept its frame folders beside "Кадры.txt"; they move into
// "Кадры". Each name comes from the copied list and is checked to be one
// plain folder name, so every move stays inside the new project. The lines
// stay in the list, since answers lead to frames by their place in it; a
// frame left without a folder is named, so the author knows which frames
// arrived empty.
Status MoveOlderFrameFolders(const fs::path& project, std::vector<std::string>& notes) {
  // The list is read from the staging copy, so every path below is inside the new project.
  const fs::path list_file = gamedata::FindEntry(project, gamedata::names::kFrameList);
  const auto lines = gamedata::ReadTextList(list_file);
  if (!lines) {
    return Status::Error(import_messages::NoFrameList(list_file));
  }
  const fs::path frames = gamedata::FindEntry(project, gamedata::names::kFramesFolder);
  if (Status made = ForceFolderPath(frames); !made.ok()) {
    return made;
  }
  for (const std::string& line : *lines) {
    // A line whose frame name is not one plain folder name stays in the list and is noted; it is
    // never used as a path.
    const std::string name = gamedata::FrameName(line);
    if (!IsPlainFolderName(name)) {
      notes.push_back(import_messages::FrameLineSkipped(line));
      continue;
    }
    std::error_code error;
    const fs::path beside = gamedata::FindEntry(project, name);
    const fs::path inside = frames / fs::path(name);
    // Only a real directory beside the list counts, not a link to one, and not one of the game's
    // own folders.
    const bool older_layout =
        !IsGameFolder(name) && fs::is_directory(fs::symlink_status(beside, error));
    // When the frames folder already holds the name, the folder beside is left where it is and
    // noted, not merged or overwritten.
    if (older_layout && fs::exists(fs::symlink_status(inside, error))) {
      notes.push_back(import_messages::FrameFolderInBothPlaces(name));
    } else if (older_layout) {
      if (Status moved = RenameFolder(beside, inside); !moved.ok()) {
        return moved;
      }
    }
    // Checked for every valid line, moved or not, so frames without a folder anywhere are named.
    if (!fs::is_directory(fs::symlink_status(inside, error))) {
      notes.push_back(import_messages::FrameMovedWithoutFolder(name));
    }
  }
  return Status::Ok();
}

// A fresh hidden folder beside the games for the copy to grow in.
std::optional<fs::path> MakeStagingFolder(const fs::path& games, const std::string& new_name,
                                          Status& problem) {
  if (problem = ForceFolderPath(games); !problem.ok()) {
    return std::nullopt;
  }
  // Candidates look like ".импорт <new_name> <pid>-<attempt>", with the attempt counting from 0;
  // the leading dot hides the folder on Unix.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const fs::path candidate = games / (".импорт " + new_name + " " + std::to_string(::getpid()) +
                                        "-" + std::to_string(attempt));
    std::error_code error;
    // create_directory returns false without an error when the name exists, which moves on to the
    // next attempt; any real error stops at once.
    if (fs::create_directory(candidate, error)) {
      return candidate;
    }
    if (error) {
      problem = Status::Error(FileProblem(file_messages::kCannotCreateFolder, candidate, error));
      return std::nullopt;
    }
  }
  // Reached only when all 1000 names were taken, reported as file_exists on the games folder.
  problem = Status::Error(FileProblem(file_messages::kCannotCreateFolder, games,
                                      std::make_error_code(std::errc::file_exists)));
  return std::nullopt;
}

// True when outer's path components are a prefix of inner's after resolving links and dots: /a/b/c
// lies within /a/b, but /a/bc does not, because whole components are compared.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  std::error_code error;
  const fs::path a = fs::weakly_canonical(inner, error);
  const fs::path b = fs::weakly_canonical(outer, error);
  const auto [end, unused] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
  (void)unused;
  return end == b.end();
}

}  // namespace

// A chosen file stands for the folder that holds it.
fs::path OtherEditorDir(const fs::path& chosen) {
  std::error_code error;
  return fs::is_directory(chosen, error) ? chosen : chosen.parent_path();
}

ImportableProjects ListImportableProjects(const fs::path& other_editor_dir) {
  ImportableProjects result;
  const fs::path file = Installation(other_editor_dir).project_list();
  const auto lines = gamedata::ReadTextList(file);
  if (!lines) {
    result.status = Status::Error(import_messages::CannotReadProjectList(file));
    return result;
  }
  // Plain folder names are kept in list order; any other line goes into skipped instead of failing
  // the listing.
  for (const std::string& line : *lines) {
    if (IsPlainFolderName(line)) {
      result.names.push_back(line);
    } else {
      result.skipped.push_back(import_messages::ProjectLineSkipped(line));
    }
  }
  return result;
}

std::optional<std::string> UniqueProjectName(const std::string& name, const ProjectList& list,
                                             const Installation& installation,
                                             const NamePrompt& ask) {
  // The proposal starts as name_1, and after a taken name it becomes that name plus _1. So taken
  // Game gives Game_1, and taken Game_1 gives Game_1_1. After an invalid name it keeps its last
  // value.
  std::string current = name;
  std::string proposal = name + "_1";
  for (;;) {
    std::string problem;
    if (!IsPlainFolderName(current)) {
      problem = std::string(current.empty() ? messages::kNoProjectName : messages::kBadProjectName);
    } else if (!FitsWindows1251(current)) {
      problem = std::string(messages::kProjectNameEncoding);
    } else {
      std::error_code error;
      // Taken means listed, or anything at all, even a link, already standing at the game folder's
      // path.
      const bool taken = list.Contains(current) ||
                         fs::exists(fs::symlink_status(*installation.GameFolder(current), error));
      if (!taken) {
        return current;
      }
      proposal = current + "_1";
    }
    // The author sees the problem, which is empty for a taken name, and the proposal; cancelling
    // ends with nothing.
    const auto answer = ask(proposal, problem);
    if (!answer) {
      return std::nullopt;
    }
    current = *answer;
  }
}

ImportResult CopyProjectIn(const Installation& ours, const fs::path& other_editor_dir,
                           const std::string& name, const std::string& new_name,
                           const ImportProgressHandler& progress) {
  ImportResult result;
  const auto source = Installation(other_editor_dir).GameFolder(name);
  const auto destination = ours.GameFolder(new_name);
  if (!source || !destination) {
    // Names whichever name has no folder: the source name when that failed, otherwise the new
    // name.
    result.status = Status::Error(messages::ProjectNameNotFolder(source ? new_name : name));
    return result;
  }
  std::error_code error;
  const fs::file_status source_status = fs::symlink_status(*source, error);
  // A link as source is refused with a too-many-links code; anything else that is not a directory
  // is refused as missing.
  if (!fs::is_directory(source_status)) {
    result.status = Status::Error(
        FileProblem(messages::kCannotOpenProjectFolder, *source,
                    fs::is_symlink(source_status)
                        ? std::make_error_code(std::errc::too_many_symbolic_link_levels)
                        : std::make_error_code(std::errc::no_such_file_or_directory)));
    return result;
  }
  // Refuses a source that contains our own games folder, since the copy would land inside what is
  // being copied.
  if (IsWithin(ours.games_folder(), *source)) {
    result.status = Status::Error(FileProblem(import_messages::kCopyIntoItself, *source,
                                              std::make_error_code(std::errc::invalid_argument)));
    return result;
  }
  // An existing destination, even a link, is never overwritten.
  if (fs::exists(fs::symlink_status(*destination, error))) {
    result.status = Status::Error(FileProblem(messages::kProjectFolderExists, *destination,
                                              std::make_error_code(std::errc::file_exists)));
    return result;
  }
  Status problem = Status::Ok();
  const auto staging = MakeStagingFolder(ours.games_folder(), new_name, problem);
  if (!staging) {
    result.status = problem;
    return result;
  }
  // ProjectCopy keeps references to progress and result.notes, both alive for this whole call.
  ProjectCopy copy(*source, *staging, progress, result.notes);
  problem = copy.Survey();
  if (problem.ok()) {
    problem = copy.Copy();
  }
  if (problem.ok()) {
    problem = MoveOlderFrameFolders(*staging, result.notes);
  }
  if (problem.ok()) {
    problem = RenameFolder(*staging, *destination);
  }
  // On any failure the staging folder is removed. If that also fails, both messages are joined by
  // a line break. The notes are cleared since nothing was imported.
  if (!problem.ok()) {
    const Status removed = DeleteFolderTree(*staging);
    result.status =
        removed.ok() ? problem : Status::Error(problem.message() + "\n" + removed.message());
    result.notes.clear();
    return result;
  }
  result.folder = *destination;
  return result;
}

Status AddImportedProject(const Installation& ours, ProjectList& list,
                          const std::string& new_name) {
  const auto folder = ours.GameFolder(new_name);
  // A copy of the list is changed and saved, so the caller's list changes only after the file was
  // written.
  ProjectList updated = list;
  updated.Add(new_name);
  // A name already in the list counts as a failure without saving, the same as a failed save.
  Status saved = list.Contains(new_name) ? Status::Error(std::string(messages::kProjectExists))
                                         : updated.Save(ours.project_list());
  if (!saved.ok()) {
    // On failure the imported folder is deleted, and the deletion's own result is ignored.
    if (folder) {
      (void)DeleteFolderTree(*folder);
    }
    return saved;
  }
  list = std::move(updated);
  return Status::Ok();
}

}  // namespace editor
