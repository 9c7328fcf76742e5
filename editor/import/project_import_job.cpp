/*
 * Runs `CopyProjectIn` on a worker thread and turns its progress and result into the `progressed`
 * and `finished` signals, both queued to this object so they arrive on its thread. `running()` is
 * true from `Start` until the queued finish joins the worker, so a new copy can be started from a
 * `finished` handler. Progress is coalesced: the worker keeps only the latest snapshot under
 * `progress_mutex_`, and at most one report waits in the queue. `cancelled_` is polled by the
 * progress handler, so `Cancel` or destruction stops the copy at its next report.
 */
#include "editor/import/project_import_job.h"

#include <QMetaObject>

namespace editor {

ProjectImportJob::ProjectImportJob(QObject* parent) : QObject(parent) {}

ProjectImportJob::~ProjectImportJob() {
  // Makes the copy stop at its next progress report, so the join below does not wait for the whole
  // copy.
  cancelled_ = true;
  if (worker_.joinable()) {
    worker_.join();
  }
}

bool ProjectImportJob::Start(const Installation& ours,
                             const std::filesystem::path& other_editor_dir, const std::string& name,
                             const std::string& new_name) {
  if (running()) {
    return false;
  }
  // Cleared so that a `Cancel` of the previous copy does not stop this one.
  cancelled_ = false;
  // Captured by value, so the thread keeps its own copies and the caller's arguments may go away.
  worker_ = std::thread([this, ours, other_editor_dir, name, new_name] {
    ImportResult result =
        CopyProjectIn(ours, other_editor_dir, name, new_name, [this](const ImportProgress& now) {
          PostProgress(now);
          return !cancelled_.load();
        });
    // Queued to this object: dropped if it is gone by then.
    QMetaObject::invokeMethod(
        this,
        [this, result = std::move(result), new_name] {
          // Runs on this object's thread after the worker has posted its last call; the join makes
          // `running()` false before `finished` is seen.
          worker_.join();
          emit finished(result, new_name);
        },
        Qt::QueuedConnection);
  });
  return true;
}

void ProjectImportJob::PostProgress(const ImportProgress& progress) {
  {
    const std::lock_guard<std::mutex> lock(progress_mutex_);
    latest_ = progress;
  }
  // One report in flight at a time: a fast copy does not flood the window.
  if (progress_posted_.exchange(true)) {
    return;
  }
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before `latest_` is read, so an update arriving after the read queues a fresh
        // report instead of being lost.
        progress_posted_ = false;
        ImportProgress now;
        {
          const std::lock_guard<std::mutex> lock(progress_mutex_);
          now = latest_;
        }
        emit progressed(now);
      },
      Qt::QueuedConnection);
}

}  // namespace editor
