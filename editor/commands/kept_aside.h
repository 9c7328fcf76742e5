#pragma once

#include <QLockFile>

#include <filesystem>
#include <memory>

#include "gamedata/result.h"
#include "gamedata/status.h"

namespace editor {

// Where frame folders wait, outside every game, while an undo may still want
// them back: a folder per editor session inside the installation, removed
// when the session ends. Sessions that an editor left behind without ending
// cleanly are removed when the next one starts.
class KeptAside {
 public:
  explicit KeptAside(std::filesystem::path root);
  ~KeptAside();
  KeptAside(const KeptAside&) = delete;
  KeptAside& operator=(const KeptAside&) = delete;

  // A fresh place for one folder; it does not exist yet, its parent does.
  gamedata::Result<std::filesystem::path> NewPlace();

 private:
  gamedata::Status OpenSession();
  void RemoveAbandonedSessions() const;

  std::filesystem::path root_;
  std::filesystem::path session_;
  std::unique_ptr<QLockFile> lock_;
  int next_place_ = 0;
};

}  // namespace editor
