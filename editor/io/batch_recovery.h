#pragma once

#include <filesystem>
#include <string>

#include "editor/io/batch_journal.h"
#include "gamedata/status.h"

namespace editor {

// What opening a project found of a batch that a crash interrupted.
struct BatchRecovery {
  // One line for the author about what was completed or undone; empty when
  // there was no journal.
  std::string notice;
  // Ok, or why the project may only be read: the batch could be neither
  // completed nor undone, and the journal is kept for a person to look at.
  gamedata::Status refusal = gamedata::Status::Ok();
};

// Rolls an interrupted batch forward from its journal: every step not yet
// taken is taken, since its temporary is on disk, and the journal removed.
// When a temporary is missing or damaged, what was done is undone if only
// folders were moved so far; otherwise nothing more is touched, and the
// refusal says exactly what is left. Every path comes from the journal's
// roots and is refused when a link on its way leads out of the project.
BatchRecovery RecoverInterruptedBatch(const JournalRoots& roots);

// Removes the temporary files and prepared folders of the editor's own
// naming (".name.XXXXXX") that an interrupted write left in the project,
// when they are older than `started`; nothing is followed through a link.
// Nothing is removed while a journal is kept, since it may need them.
void RemoveStrayTemporaries(const std::filesystem::path& project,
                            std::filesystem::file_time_type started);

}  // namespace editor
