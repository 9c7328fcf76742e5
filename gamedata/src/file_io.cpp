#include "gamedata/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string SystemReason(int error) {
  return std::strerror(error);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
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
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               std::string_view bytes) {
  mode_t mode = 0644;
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) {
      return SystemReason(EISDIR);
    }
    // A file without write permission is read-only for everyone, the
    // administrator included, as the desktop's read-only attribute is.
    if ((existing.st_mode & 0222) == 0) {
      return SystemReason(EACCES);
    }
    if (::access(path.c_str(), W_OK) != 0) {
      return SystemReason(errno);
    }
    mode = existing.st_mode & 07777;
  }

  std::string temp_name = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX"));
  FileDescriptor fd(::mkstemp(temp_name.data()));
  if (fd.get() < 0) {
    return SystemReason(errno);
  }
  const auto fail = [&](int error) -> std::optional<std::string> {
    fd.Close();
    ::unlink(temp_name.c_str());
    return SystemReason(error);
  };
  if (!WriteAll(fd.get(), bytes)) {
    return fail(errno);
  }
  if (::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0) {
    return fail(errno);
  }
  if (fd.Close() != 0) {
    const int error = errno;
    ::unlink(temp_name.c_str());
    return SystemReason(error);
  }
  if (::rename(temp_name.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp_name.c_str());
    return SystemReason(error);
  }
  // Make the rename itself durable.
  const std::string directory = path.parent_path().empty() ? "." : path.parent_path().string();
  FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY));
  if (dir.get() >= 0) {
    ::fsync(dir.get());
  }
  return std::nullopt;
}

std::string PathForMessage(const std::filesystem::path& path) {
  return path.string();
}

}  // namespace gamedata
