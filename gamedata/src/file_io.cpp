#include "gamedata/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace gamedata {
namespace {

// Closes a descriptor on every path out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { Close(); }

  int get() const { return fd_; }
  int Close() {
    const int result = fd_ >= 0 ? ::close(fd_) : 0;
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

constexpr std::string_view kTemporarySuffix = ".XXXXXX";

std::string SystemReason(int error) {
  return std::strerror(error);
}

std::string TemporaryPrefix(const std::filesystem::path& path) {
  return "." + path.filename().string() + ".";
}

bool IsLeftoverTemporary(std::string_view name, std::string_view prefix) {
  return name.size() == prefix.size() + kTemporarySuffix.size() - 1 &&
         name.substr(0, prefix.size()) == prefix && IsTemporaryName(name);
}

}  // namespace

bool IsTemporaryName(std::string_view name) {
  const std::size_t random_part = kTemporarySuffix.size() - 1;
  // At least "." + one byte of the name + "." + the random part.
  if (name.size() < random_part + 3 || name.front() != '.' ||
      name[name.size() - random_part - 1] != '.') {
    return false;
  }
  const std::string_view tail = name.substr(name.size() - random_part);
  return std::all_of(tail.begin(), tail.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool WriteAllBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      // A write that takes nothing would otherwise be retried for ever.
      if (written == 0) {
        errno = EIO;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

int OpenRegularFile(const std::filesystem::path& path, std::uint64_t byte_limit) {
  // Non-blocking, so that opening a FIFO returns at once instead of waiting
  // for a writer that never comes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<std::uint64_t>(info.st_size) > byte_limit) {
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) {
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  return fd;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path,
                                         std::uint64_t byte_limit) {
  FileDescriptor fd(OpenRegularFile(path, byte_limit));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) {
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got == 0) {
      return bytes;
    }
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return std::nullopt;
    }
    // A file that grows while it is read is held to the same limit.
    if (bytes.size() + static_cast<std::size_t>(got) > byte_limit) {
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  mode_t mode = 0644;
  struct stat existing {};
  // The entry itself, not what a link points to: the rename below replaces a
  // link, so the link's target is neither written nor asked for permission.
  if (::lstat(path.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) {
      return Status::Error(SystemReason(EISDIR));
    }
    if (S_ISREG(existing.st_mode)) {
      // A file without write permission is read-only for everyone, the
      // administrator included, as the desktop's read-only attribute is.
      if ((existing.st_mode & 0222) == 0) {
        return Status::Error(SystemReason(EACCES));
      }
      if (::access(path.c_str(), W_OK) != 0) {
        return Status::Error(SystemReason(errno));
      }
      mode = existing.st_mode & 07777;
    }
  }

  std::string temp_name = (path.parent_path() / TemporaryPrefix(path)).string() +
                          std::string(kTemporarySuffix.substr(1));
  FileDescriptor fd(::mkstemp(temp_name.data()));
  if (fd.get() < 0) {
    return Status::Error(SystemReason(errno));
  }
  const auto fail = [&](int error) -> Status {
    fd.Close();
    ::unlink(temp_name.c_str());
    return Status::Error(SystemReason(error));
  };
  if (!WriteAllBytes(fd.get(), bytes)) {
    return fail(errno);
  }
  if (::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0) {
    return fail(errno);
  }
  if (fd.Close() != 0) {
    const int error = errno;
    ::unlink(temp_name.c_str());
    return Status::Error(SystemReason(error));
  }
  if (::rename(temp_name.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp_name.c_str());
    return Status::Error(SystemReason(error));
  }
  // Make the rename itself durable.
  const std::string directory = path.parent_path().empty() ? "." : path.parent_path().string();
  FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) {
    ::fsync(dir.get());
  }
  return Status::Ok();
}

void RemoveLeftoverTemporaries(const std::filesystem::path& path) {
  const std::string directory = path.parent_path().empty() ? "." : path.parent_path().string();
  const std::string prefix = TemporaryPrefix(path);
  DIR* const dir = ::opendir(directory.c_str());
  if (dir == nullptr) {
    return;
  }
  const int dir_fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    struct stat info {};
    // Only regular files of the temporary pattern: they can hold nothing but
    // an unfinished copy of the file.
    if (IsLeftoverTemporary(entry->d_name, prefix) &&
        ::fstatat(dir_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode)) {
      ::unlinkat(dir_fd, entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec,
                   info.st_mtim.tv_nsec};
}

std::string PathForMessage(const std::filesystem::path& path) {
  return path.string();
}

}  // namespace gamedata
