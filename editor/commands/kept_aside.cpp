/*
 * Keeps one session folder under root_, named from the process id and an attempt number and held
 * by a QLockFile beside it while the object lives. The session is opened only on the first
 * NewPlace call. Opening it first clears older sessions whose lock can be taken. Places inside it
 * are numbered from 0 and never reused. The destructor removes the session folder, and lock_ is
 * released after that as the member is destroyed.
 */
#include "editor/commands/kept_aside.h"

#include <QCoreApplication>

#include <system_error>

#include "editor/io/file_helpers.h"
#include "editor/io/file_messages.h"
#include "gamedata/file_io.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

namespace {

constexpr std::string_view kLockSuffix = ".lock";

QString LockName(const fs::path& session) {
  return QString::fromStdString(session.string() + std::string(kLockSuffix));
}

}  // namespace

KeptAside::KeptAside(fs::path root) : root_(std::move(root)) {}

KeptAside::~KeptAside() {
  if (!session_.empty()) {
    (void)DeleteFolderTree(session_);
  }
}

Status KeptAside::OpenSession() {
  if (Status made = ForceFolderPath(root_); !made.ok()) {
    return made;
  }
  RemoveAbandonedSessions();
  for (int attempt = 0; attempt < 100; ++attempt) {
    // With pid 4242 the first try is "4242-0", locked through "4242-0.lock"; up to 100 names are
    // tried before giving up with file_exists.
    const fs::path candidate = root_ / (std::to_string(QCoreApplication::applicationPid()) + "-" +
                                        std::to_string(attempt));
    auto lock = std::make_unique<QLockFile>(LockName(candidate));
    std::error_code error;
    // symlink_status also catches a dangling link left at the name, which exists would miss.
    if (!lock->tryLock(0) || fs::exists(fs::symlink_status(candidate, error))) {
      continue;
    }
    if (Status made = ForceFolderPath(candidate); !made.ok()) {
      return made;
    }
    session_ = candidate;
    lock_ = std::move(lock);
    return Status::Ok();
  }
  return Status::Error(FileProblem(file_messages::kCannotCreateFolder, root_,
                                   std::make_error_code(std::errc::file_exists)));
}

void KeptAside::RemoveAbandonedSessions() const {
  std::error_code error;
  std::vector<fs::path> abandoned;
  // Paths are gathered first and deleted after the loop, so the directory is not changed while it
  // is iterated; an iteration error just ends the scan.
  for (fs::directory_iterator it(root_, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= kLockSuffix.size() ||
        name.compare(name.size() - kLockSuffix.size(), kLockSuffix.size(), kLockSuffix) != 0) {
      continue;
    }
    // A lock whose editor is gone can be taken; a live session's cannot,
    // however long it has been running.
    QLockFile lock(QString::fromStdString(it->path().string()));
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
      abandoned.push_back(it->path().parent_path() /
                          name.substr(0, name.size() - kLockSuffix.size()));
    }
  }
  for (const fs::path& session : abandoned) {
    (void)DeleteFolderTree(session);
  }
}

gamedata::Result<fs::path> KeptAside::NewPlace() {
  if (session_.empty()) {
    if (Status opened = OpenSession(); !opened.ok()) {
      return opened;
    }
  }
  return session_ / std::to_string(next_place_++);
}

}  // namespace editor
