#pragma once

#include <QObject>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "editor/import/project_import.h"
#include "editor/model/installation.h"

namespace editor {

// Runs the copy of an import off the user-interface thread, so the editor
// stays responsive and the progress bar moves, and reports back on the
// thread that started it.
class ProjectImportJob : public QObject {
  Q_OBJECT

 public:
  explicit ProjectImportJob(QObject* parent = nullptr);
  // Stops a copy that is still running and waits for it to clean up.
  ~ProjectImportJob() override;

  bool running() const { return worker_.joinable(); }
  // Starts `CopyProjectIn`; refused while another copy runs.
  bool Start(const Installation& ours, const std::filesystem::path& other_editor_dir,
             const std::string& name, const std::string& new_name);
  void Cancel() { cancelled_ = true; }

 signals:
  void progressed(const editor::ImportProgress& progress);
  void finished(const editor::ImportResult& result, const std::string& new_name);

 private:
  void PostProgress(const ImportProgress& progress);

  std::thread worker_;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> progress_posted_{false};
  std::mutex progress_mutex_;
  ImportProgress latest_;
};

}  // namespace editor
