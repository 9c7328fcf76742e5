#include "editor/io/file_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

std::error_code LastError() {
  return std::error_code(errno, std::generic_category());
}

// The mode a replacement takes: that of the file it replaces, or the usual
// one for a new file; nothing when the file must not be replaced.
std::optional<mode_t> ReplacementMode(const fs::path& path, std::error_code& error) {
  struct stat existing {};
  if (::lstat(path.c_str(), &existing) != 0) {
    if (errno == ENOENT) {
      return mode_t{0644};
    }
    error = LastError();
    return std::nullopt;
  }
  if (!S_ISREG(existing.st_mode)) {
    error = std::make_error_code(std::errc::is_a_directory);
    return std::nullopt;
  }
  // A file nobody may write is read-only, as the desktop's attribute is.
  if ((existing.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) {
    error = std::make_error_code(std::errc::permission_denied);
    return std::nullopt;
  }
  return existing.st_mode & 07777;
}

// Writes a temporary file beside `path`; its name, or nothing with `error`.
// `device` receives the file system it lies on.
std::optional<std::string> WriteTemporary(const fs::path& path, const std::string& bytes,
                                          dev_t& device, std::error_code& error) {
  const auto mode = ReplacementMode(path, error);
  if (!mode) {
    return std::nullopt;
  }
  std::string name = path.parent_path() / ("." + path.filename().string() + ".XXXXXX");
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    error = LastError();
    return std::nullopt;
  }
  struct stat info {};
  const bool written =
      gamedata::WriteAllBytes(fd, bytes) && ::fchmod(fd, *mode) == 0 && ::fstat(fd, &info) == 0;
  device = info.st_dev;
  if (!written) {
    error = LastError();
  }
  if (::close(fd) != 0 && written) {
    error = LastError();
  }
  if (error) {
    ::unlink(name.c_str());
    return std::nullopt;
  }
  return name;
}

// Flushes the file systems that hold the temporary files, so that their
// bytes are on disk before any of them takes its place: a crash then leaves
// every file old or new, never empty. One flush for the set costs what one
// file's flush would.
void FlushFileSystems(const std::vector<std::string>& temporaries,
                      const std::vector<dev_t>& devices) {
  std::set<dev_t> flushed;
  for (std::size_t i = 0; i < temporaries.size(); ++i) {
    if (temporaries[i].empty() || !flushed.insert(devices[i]).second) {
      continue;
    }
    const int fd = ::open(temporaries[i].c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      ::syncfs(fd);
      ::close(fd);
    }
  }
}

}  // namespace

gamedata::Result<std::optional<std::string>> ReadContent(const fs::path& path) {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(path, error))) {
    return std::optional<std::string>();
  }
  std::optional<std::string> bytes = gamedata::ReadFileBytes(path);
  if (!bytes) {
    return Status::Error(FileProblem(file_messages::kCannotReadFile, path,
                                     std::make_error_code(std::errc::io_error)));
  }
  return bytes;
}

namespace {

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

namespace {

// PutFiles, telling how many files it replaced when it fails while renaming.
Status PutCountingFiles(const std::vector<FileContent>& files, std::size_t& replaced) {
  replaced = 0;
  std::vector<std::string> temporaries(files.size());
  std::vector<dev_t> devices(files.size());
  const auto drop_temporaries = [&](std::size_t from) {
    for (std::size_t i = from; i < temporaries.size(); ++i) {
      if (!temporaries[i].empty()) {
        ::unlink(temporaries[i].c_str());
      }
    }
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!files[i].bytes) {
      continue;
    }
    std::error_code error;
    auto temporary = WriteTemporary(files[i].path, *files[i].bytes, devices[i], error);
    if (!temporary) {
      drop_temporaries(0);
      return Status::Error(FileProblem(file_messages::kCannotWriteFile, files[i].path, error));
    }
    temporaries[i] = std::move(*temporary);
  }
  FlushFileSystems(temporaries, devices);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const bool done = files[i].bytes ? ::rename(temporaries[i].c_str(), files[i].path.c_str()) == 0
                                     : ::unlink(files[i].path.c_str()) == 0 || errno == ENOENT;
    if (!done) {
      const std::error_code error = LastError();
      drop_temporaries(i);
      return Status::Error(
          FileProblem(files[i].bytes ? "Не удалось записать файл" : "Не удалось удалить файл",
                      files[i].path, error));
    }
    temporaries[i].clear();
    replaced = i + 1;
  }
  return Status::Ok();
}

}  // namespace

Status PutFiles(const std::vector<FileContent>& files) {
  std::size_t replaced = 0;
  return PutCountingFiles(files, replaced);
}

Status ApplyChanges(const std::vector<FileChange>& changes) {
  std::size_t replaced = 0;
  Status put = PutCountingFiles(ContentsAfter(changes), replaced);
  if (!put.ok() && replaced > 0) {
    const std::vector<FileChange> done(changes.begin(),
                                       changes.begin() + static_cast<std::ptrdiff_t>(replaced));
    (void)PutFiles(ContentsBefore(done));
  }
  return put;
}

}  // namespace editor
