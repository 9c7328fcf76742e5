#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/result.h"
#include "gamedata/status.h"

namespace editor {

// Where the paths of a batch may lie: inside the project, or in the editor's
// place for folders kept aside for an undo. A journal names nothing else, so
// one found in a project that someone sent cannot reach outside it.
struct JournalRoots {
  std::filesystem::path project;
  std::filesystem::path kept_aside;
};

// One step of a batch, with its paths as they are when the step is taken.
struct BatchStep {
  enum class Kind {
    kMoveFolder,  // `from` renamed to `to`
    kMakeFolder,  // a new folder, prepared hidden at `from`, renamed to `to`
    kPutFile,     // the temporary `from`, already on disk, renamed over `to`
    kRemoveFile,  // `to` removed
  };
  Kind kind = Kind::kPutFile;
  std::filesystem::path from;
  std::filesystem::path to;
  // What the temporary of kPutFile holds, so that a missing or damaged one is
  // told from one already in place.
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;
};

// A checksum of a file's bytes for the journal: not a defence against a
// forger, only a way to recognise the bytes that were meant.
std::uint64_t ContentChecksum(std::string_view bytes);

// The record of a batch's intent, kept in a hidden file of the project
// while the batch renames, so that an interrupted batch can be completed the
// next time the project opens. Plain text, one step a line:
//   move<TAB>from<TAB>to
//   make<TAB>from<TAB>to
//   put<TAB>temporary<TAB>target<TAB>size<TAB>checksum
//   remove<TAB>target
// with each path written as "project:" or "aside:" and the path below that
// root, '/' between its parts, and a last line "end".
class BatchJournal {
 public:
  // Hidden, as every name starting with a dot: neither the player nor a
  // build takes it.
  static constexpr std::string_view kFileName = ".razvilka-journal";

  explicit BatchJournal(JournalRoots roots);

  const JournalRoots& roots() const { return roots_; }
  std::filesystem::path path() const { return roots_.project / std::string(kFileName); }
  bool Exists() const;

  // Writes the steps and flushes them, with the folder that holds them,
  // before the batch's first rename.
  gamedata::Status Write(const std::vector<BatchStep>& steps) const;
  // The steps of a journal found on disk. A path that leaves its root, a
  // line that is not understood or a missing "end" is an error: such a
  // journal is not acted on.
  gamedata::Result<std::vector<BatchStep>> Read() const;
  // Removes the journal once the batch is whole, and flushes its folder.
  gamedata::Status Remove() const;

  // The text of `steps`; an error when a path lies under neither root.
  gamedata::Result<std::string> Format(const std::vector<BatchStep>& steps) const;
  gamedata::Result<std::vector<BatchStep>> Parse(std::string_view text) const;

 private:
  JournalRoots roots_;
};

// Flushes a folder's entries (a rename or a removal in it) to disk.
void FlushFolder(const std::filesystem::path& folder);

}  // namespace editor
