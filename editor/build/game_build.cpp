/*
 * Builds a game folder that runs on its own. BuildGameFolder first refuses a target inside the
 * game folder or among the projects. PlanGameFiles and PlanRuntime then fill one BuildPlan with
 * every folder and file, the generated launcher texts included. Totals from the plan go to the
 * progress callback before anything is written. The planned folders are made next, and a Copier
 * writes each file under a hidden temporary name beside its destination, patches library search
 * paths and renames it into place. Leftovers in the owned folders are pruned only when the target
 * already held a game, and the target's file system is synced last; the progress record and cancel
 * flag are shared by reference between BuildGameFolder and the Copier.
 */
#include "editor/build/game_build.h"

#include "editor/build/build_messages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <system_error>
#include <vector>

#include "editor/build/game_files.h"
#include "editor/build/player_runtime.h"
#include "editor/io/file_batch.h"
#include "editor/io/file_helpers.h"
#include "editor/io/file_messages.h"
#include "gamedata/file_io.h"
#include "gamedata/game_folder.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

namespace {

// Read buffer size for Stream, 1 MiB; a read that fills it triggers a progress report, which gives
// the "every megabyte" reports.
constexpr std::size_t kChunk = 1 << 20;
// Folders of a game that hold nothing but what the build puts there.
constexpr std::string_view kOwnedFolders[] = {gamedata::names::kFramesFolder, "меню", "звуки",
                                              runtime_names::kLibraries, runtime_names::kPlugins};

// Reads errno at the moment of the call, so it must come before any other call that may change
// errno; Fill saves it before closing `in` for that reason.
std::error_code LastError() {
  return std::error_code(errno, std::generic_category());
}

// One file of the built game.
struct PlannedFile {
  fs::path source;        // empty for a generated file
  std::string generated;  // its content then
  fs::path relative;      // in the target
  // Only summed into bytes_total; bytes_done grows from what Stream actually reads or from the
  // generated text.
  std::uint64_t size = 0;
  // Picks the base mode in Fill, 0755 instead of 0644, before the source's own permission bits are
  // added.
  bool executable = false;
  // Offsets into the source file; since the copy is byte for byte, Fill overwrites the same
  // offsets in the temporary after the content is written.
  std::vector<RunPathString> run_paths;
};

// Every path here is relative to the target; RemoveLeftovers keeps exactly these folder paths and
// file paths.
struct BuildPlan {
  std::vector<fs::path> folders;  // relative, parents first
  std::vector<PlannedFile> files;
};

// Moves the listing into the plan as copied files with no generated text and no search paths;
// links, hidden entries and the top-level saved game, story map and player are already left out by
// ListGameFiles.
Status PlanGameFiles(const BuildSource& source, BuildPlan* plan) {
  gamedata::Result<GameFiles> listed = ListGameFiles(source.game_folder);
  if (!listed) {
    return listed.status();
  }
  plan->folders = std::move(listed->folders);
  for (GameFile& file : listed->files) {
    plan->files.push_back(
        {std::move(file.source), {}, std::move(file.relative), file.size, file.executable, {}});
  }
  return Status::Ok();
}

// The player goes first, under the fixed player name and marked executable. The runtime files
// follow with their folders, then the generated files.
Status PlanRuntime(const BuildSource& source, BuildPlan* plan) {
  std::error_code error;
  // The error of is_regular_file is not used; a missing player or a non-regular one is reported as
  // "no such file" with kNoPlayer.
  if (!fs::is_regular_file(source.player, error)) {
    return Status::Error(FileProblem(build_messages::kNoPlayer, source.player,
                                     std::make_error_code(std::errc::no_such_file_or_directory)));
  }
  plan->files.push_back({source.player,
                         {},
                         fs::path(std::string(gamedata::names::kPlayerExecutable)),
                         fs::file_size(source.player, error),
                         true,
                         {}});
  gamedata::Result<PlayerRuntime> resolved =
      ResolvePlayerRuntime(source.player, source.qt_plugins, source.game_name);
  if (!resolved) {
    return resolved.status();
  }
  PlayerRuntime& runtime = *resolved;
  std::set<fs::path> folders;
  for (RuntimeFile& file : runtime.files) {
    const fs::path relative = fs::path(file.destination);
    // Collects every ancestor of the destination: "a/b/c.so" adds "a/b" and then "a", stopping at
    // the empty parent.
    for (fs::path folder = relative.parent_path(); !folder.empty(); folder = folder.parent_path()) {
      folders.insert(folder);
    }
    // Runtime files are planned as not executable, but Fill still adds the source's mode bits
    // masked by 0755, so an executable source stays executable.
    plan->files.push_back({file.source,
                           {},
                           relative,
                           fs::file_size(file.source, error),
                           false,
                           std::move(file.run_paths)});
  }
  // std::set orders parents before their children.
  plan->folders.insert(plan->folders.end(), folders.begin(), folders.end());
  for (GeneratedFile& file : runtime.generated) {
    plan->files.push_back(
        {{}, std::move(file.bytes), fs::path(file.destination), 0, file.executable, {}});
    // The size is read from the stored copy because `file.bytes` has been moved from in the line
    // above.
    plan->files.back().size = plan->files.back().generated.size();
  }
  return Status::Ok();
}

Status ReadOnlyFolder(const fs::path& folder) {
  return Status::Error(FileProblem(file_messages::kReadOnlyFolder, folder,
                                   std::make_error_code(std::errc::permission_denied)));
}

// Makes `relative` inside the target, refusing links on the way (a link
// could lead the copy out of the target) and folders nobody may write.
Status EnsureFolder(const fs::path& target, const fs::path& relative) {
  // Each part is looked at with lstat, so a link on the way is a non-directory and is refused; the
  // target itself is the starting point and is not checked here.
  fs::path folder = target;
  for (const fs::path& part : relative) {
    folder /= part;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
      // Only a missing part is created; any other lstat error, or a failing mkdir, is reported
      // with the errno of that call.
      if (errno != ENOENT || ::mkdir(folder.c_str(), 0755) != 0) {
        return Status::Error(FileProblem(file_messages::kCannotCreateFolder, folder, LastError()));
      }
      continue;
    }
    if (!S_ISDIR(info.st_mode)) {
      return Status::Error(FileProblem(file_messages::kCannotCreateFolder, folder,
                                       std::make_error_code(std::errc::not_a_directory)));
    }
    // A folder with no write bit for owner, group or others is refused even if the process could
    // still write to it.
    if ((info.st_mode & 0222) == 0) {
      return ReadOnlyFolder(folder);
    }
  }
  return Status::Ok();
}

// Holds references to BuildGameFolder's target, progress record, callback and cancel flag, so it
// must not outlive that call.
class Copier {
 public:
  Copier(const fs::path& target, BuildProgress& progress,
         const std::function<void(const BuildProgress&)>& report, const std::atomic<bool>& cancel)
      : target_(target), progress_(progress), report_(report), cancel_(cancel) {}

  // An existing destination is refused only when it is a directory or a regular file with no write
  // bits; anything else, a link included, is replaced by the rename, which swaps the name and
  // leaves any link target untouched.
  Status Copy(const PlannedFile& file) {
    const fs::path destination = target_ / file.relative;
    struct stat existing {};
    if (::lstat(destination.c_str(), &existing) == 0) {
      if (S_ISDIR(existing.st_mode)) {
        return Status::Error(FileProblem(file_messages::kCannotWriteFile, destination,
                                         std::make_error_code(std::errc::is_a_directory)));
      }
      if (S_ISREG(existing.st_mode) && (existing.st_mode & 0222) == 0) {
        return Status::Error(FileProblem(file_messages::kReadOnlyFile, destination,
                                         std::make_error_code(std::errc::permission_denied)));
      }
    }
    // The temporary sits in the destination's own folder, so the rename stays on one file system:
    // "libs/libfoo.so.1" is written as "libs/.libfoo.so.1.XXXXXX". The leading dot also keeps it
    // out of a later ListGameFiles.
    std::string temporary =
        (destination.parent_path() / ("." + destination.filename().string() + ".XXXXXX")).string();
    // mkstemp replaces the six X in the buffer itself, which is why `temporary` is a mutable
    // string and why the rename and unlink below use it.
    const int out = ::mkstemp(temporary.data());
    if (out < 0) {
      return Status::Error(FileProblem(file_messages::kCannotWriteFile, destination, LastError()));
    }
    Status written = Fill(out, file, destination);
    // A close failure is reported only when Fill succeeded, so the first error is the one
    // returned.
    if (::close(out) != 0 && written.ok()) {
      written =
          Status::Error(FileProblem(file_messages::kCannotWriteFile, destination, LastError()));
    }
    if (written.ok() && ::rename(temporary.c_str(), destination.c_str()) != 0) {
      written =
          Status::Error(FileProblem(file_messages::kCannotWriteFile, destination, LastError()));
    }
    // On any failure the temporary is removed, so the destination keeps its earlier content or
    // stays absent.
    if (!written.ok()) {
      ::unlink(temporary.c_str());
      return written;
    }
    // Counted and reported only after the rename, so files_done never includes a file that is not
    // yet in place.
    ++progress_.files_done;
    report_(progress_);
    return Status::Ok();
  }

 private:
  // Writes the file's bytes, search paths, mode and date into `out`.
  Status Fill(int out, const PlannedFile& file, const fs::path& destination) {
    // Calls LastError when invoked, so it reports the errno of whichever call failed just before.
    const auto failed = [&destination] {
      return Status::Error(FileProblem(file_messages::kCannotWriteFile, destination, LastError()));
    };
    mode_t mode = file.executable ? 0755 : 0644;
    if (file.source.empty()) {
      if (!gamedata::WriteAllBytes(out, file.generated)) {
        return failed();
      }
      progress_.bytes_done += file.generated.size();
    } else {
      // O_NOFOLLOW makes the open fail when the source itself is a link.
      const int in = ::open(file.source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      struct stat info {};
      if (in < 0 || ::fstat(in, &info) != 0) {
        const std::error_code error = LastError();
        if (in >= 0) {
          ::close(in);
        }
        return Status::Error(FileProblem(file_messages::kCannotReadFile, file.source, error));
      }
      Status copied = Stream(in, out, file, destination);
      ::close(in);
      if (!copied.ok()) {
        return copied;
      }
      // Takes the source's read and execute bits and its owner write bit; group and other write
      // are never set.
      mode |= info.st_mode & 0755;
      // Copies the source's access and modification times onto the new file.
      const struct timespec times[2] = {info.st_atim, info.st_mtim};
      ::futimens(out, times);
    }
    // Generated files have no search paths. For copied libraries, ResolvePlayerRuntime has already
    // checked that each string is long enough for OwnRunPath's replacement.
    for (const RunPathString& run_path : file.run_paths) {
      const std::string own = OwnRunPath(run_path.length).value_or(std::string());
      if (::pwrite(out, own.data(), own.size(), static_cast<off_t>(run_path.offset)) !=
          static_cast<ssize_t>(own.size())) {
        return failed();
      }
    }
    // The mode is set last on the temporary, so the file shows up with its final mode the moment
    // it is renamed.
    if (::fchmod(out, mode) != 0) {
      return failed();
    }
    return Status::Ok();
  }

  Status Stream(int in, int out, const PlannedFile& file, const fs::path& destination) {
    std::vector<char> buffer(kChunk);
    for (;;) {
      // Cancel is checked before every read, so a large file stops within one chunk; the partly
      // written temporary is then removed by Copy.
      if (cancel_.load()) {
        return Status::Error(BuildCancelledMessage(target_));
      }
      const ssize_t got = ::read(in, buffer.data(), buffer.size());
      if (got < 0) {
        // An interrupted read is retried without counting as a failure.
        if (errno == EINTR) {
          continue;
        }
        return Status::Error(FileProblem(file_messages::kCannotReadFile, file.source, LastError()));
      }
      if (got == 0) {
        return Status::Ok();
      }
      if (!gamedata::WriteAllBytes(
              out, std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
        return Status::Error(
            FileProblem(file_messages::kCannotWriteFile, destination, LastError()));
      }
      progress_.bytes_done += static_cast<std::uint64_t>(got);
      // Only a full chunk reports; the short last read is covered by Copy's report once the file
      // is renamed.
      if (static_cast<std::size_t>(got) == buffer.size()) {
        report_(progress_);
      }
    }
  }

  const fs::path& target_;
  BuildProgress& progress_;
  const std::function<void(const BuildProgress&)>& report_;
  const std::atomic<bool>& cancel_;
};

// Removes what an earlier build left in the owned folders and this build
// did not write: the folders and files of frames that no longer exist.
Status RemoveLeftovers(const fs::path& target, const BuildPlan& plan) {
  // The set of every planned folder and file path; anything in the owned folders that is missing
  // from it is a leftover.
  std::set<fs::path> kept(plan.folders.begin(), plan.folders.end());
  for (const PlannedFile& file : plan.files) {
    kept.insert(file.relative);
  }
  for (const std::string_view owned : kOwnedFolders) {
    const fs::path folder = target / fs::path(std::string(owned));
    std::error_code error;
    // Uses symlink_status, so an owned folder that is a link or absent is skipped rather than
    // walked.
    if (!fs::is_directory(fs::symlink_status(folder, error))) {
      continue;
    }
    std::vector<fs::path> leftovers;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      // Gives the same relative form as the plan, for example "меню/old.png".
      const fs::path relative = it->path().lexically_relative(target);
      if (kept.count(relative) == 0) {
        leftovers.push_back(it->path());
        // A leftover folder's contents are not visited, because remove_all below deletes it whole.
        it.disable_recursion_pending();
      }
    }
    if (error) {
      return Status::Error(FileProblem(file_messages::kCannotReadFolder, folder, error));
    }
    // Deleting happens only after the walk has ended, so the iterator never sees entries vanish
    // under it.
    for (const fs::path& leftover : leftovers) {
      fs::remove_all(leftover, error);
      if (error) {
        return Status::Error(FileProblem(file_messages::kCannotDelete, leftover, error));
      }
    }
  }
  return Status::Ok();
}

// An earlier build: a game folder with its player and frame list.
bool HoldsAGame(const fs::path& target) {
  // Both names must be regular files and not links; the shared error code is not consulted.
  std::error_code error;
  return fs::is_regular_file(
             fs::symlink_status(target / std::string(gamedata::names::kPlayerExecutable), error)) &&
         fs::is_regular_file(
             fs::symlink_status(target / std::string(gamedata::names::kFrameList), error));
}

// syncfs flushes the whole file system holding the target. A failing open or sync is not reported.
void FlushToDisk(const fs::path& target) {
  const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::syncfs(fd);
    ::close(fd);
  }
}

}  // namespace

// For home "/home/u" and project "Лес" this gives "/home/u/Текстовые игры/Лес".
fs::path DefaultBuildTarget(const fs::path& home, std::string_view project_name) {
  return home / "Текстовые игры" / fs::path(std::string(project_name));
}

gamedata::Result<fs::path> ParseBuildTarget(std::string_view typed, const fs::path& home) {
  std::string text(typed);
  // Only trailing spaces and tabs are cut; leading ones stay and make the path relative.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.pop_back();
  }
  // Only "~" and "~/..." are expanded; "~name" stays as typed and is then refused as relative.
  if (text == "~" || text.rfind("~/", 0) == 0) {
    text = home.string() + text.substr(1);
  }
  const fs::path path(text);
  // The refusal shows a sample target built with the project name "Игра".
  if (text.empty() || !path.is_absolute()) {
    return Status::Error(build_messages::FullTargetNeeded(DefaultBuildTarget(home, "Игра")));
  }
  fs::path target = path.lexically_normal();
  // "~/Игры/" becomes "/home/u/Игры/" and then "/home/u/Игры"; the root "/" has no relative path
  // and stays as it is.
  if (!target.has_filename() && target.has_relative_path()) {
    target = target.parent_path();
  }
  return target;
}

std::string BuildCancelledMessage(const fs::path& target) {
  return build_messages::BuildCancelled(target);
}

Status BuildGameFolder(const BuildSource& source, const fs::path& requested_target,
                       const std::function<void(const BuildProgress&)>& progress,
                       const std::atomic<bool>& cancel) {
  // Paths inside the target are taken relative to it: no trailing "/".
  const fs::path target = requested_target.has_filename() || !requested_target.has_relative_path()
                              ? requested_target
                              : requested_target.parent_path();
  std::error_code error;
  // The game folder must exist; its canonical form resolves links so the inside checks compare
  // real locations.
  const fs::path game = fs::canonical(source.game_folder, error);
  if (error) {
    return Status::Error(FileProblem(build_messages::kNoGameFolder, source.game_folder, error));
  }
  // weakly_canonical also handles a target that does not exist yet; a target reached through a
  // link into the game folder is still caught.
  const fs::path resolved = fs::weakly_canonical(target, error);
  if (IsInside(resolved, game)) {
    return Status::Error(build_messages::TargetInsideGame(target));
  }
  const fs::path projects = fs::weakly_canonical(source.projects_folder, error);
  // An empty projects_folder turns this check off.
  if (!source.projects_folder.empty() && IsInside(resolved, projects)) {
    return Status::Error(build_messages::TargetAmongProjects(target));
  }
  BuildPlan plan;
  if (Status planned = PlanGameFiles(source, &plan); !planned.ok()) {
    return planned;
  }
  if (Status planned = PlanRuntime(source, &plan); !planned.ok()) {
    return planned;
  }
  // The one progress record the Copier updates; the first report below carries the totals with
  // nothing done.
  BuildProgress done;
  done.files_total = plan.files.size();
  for (const PlannedFile& file : plan.files) {
    done.bytes_total += file.size;
  }
  progress(done);

  if (Status made = ForceFolderPath(target); !made.ok()) {
    return made;
  }
  struct stat info {};
  // A target with no write bit for anyone is refused before any folder or file is written into it.
  if (::stat(target.c_str(), &info) == 0 && (info.st_mode & 0222) == 0) {
    return ReadOnlyFolder(target);
  }
  // Decided before copying, so a fresh target, which gains a player and frame list during this
  // build, is never pruned.
  const bool earlier_build = HoldsAGame(target);
  for (const fs::path& folder : plan.folders) {
    if (Status made = EnsureFolder(target, folder); !made.ok()) {
      return made;
    }
  }
  Copier copier(target, done, progress, cancel);
  for (const PlannedFile& file : plan.files) {
    // Files renamed before a cancel stay, so a stopped build leaves a mix of old and new files,
    // each one whole.
    if (cancel.load()) {
      return Status::Error(BuildCancelledMessage(target));
    }
    if (Status copied = copier.Copy(file); !copied.ok()) {
      return copied;
    }
  }
  // Pruning runs only after every file has been written, so a failed or cancelled build removes
  // nothing.
  if (earlier_build) {
    if (Status removed = RemoveLeftovers(target, plan); !removed.ok()) {
      return removed;
    }
  }
  FlushToDisk(target);
  return Status::Ok();
}

}  // namespace editor
