#pragma once

#include <string>
#include <vector>

#include "editor/commands/kept_aside.h"
#include "editor/io/batch_journal.h"
#include "gamedata/result.h"
#include "gamedata/status.h"

namespace editor {

class Project;
class Workspace;
struct FrameTreePlan;

// The frame tree's commands on the open project: new frame, new subframe,
// delete and rename. Each is one command on the workspace's undo stack that
// writes the frame folders, "Кадры.txt" and every link that must follow at
// once; when it succeeds the workspace shows the new tree and selects the
// frame the command leaves selected. A refused name or a failure changes
// nothing and comes back as the message to show.
// Links that a deletion cleared: how many, and the frames that held them.
struct ClearedLinks {
  int count = 0;
  std::vector<std::string> frames;
};

class FrameTreeEditor {
 public:
  explicit FrameTreeEditor(Workspace& workspace);

  // Directly after the selected frame and its subframes, at its depth.
  gamedata::Status NewFrame(const std::string& name);
  // The last child of the selected frame.
  gamedata::Status NewSubframe(const std::string& name);
  // The selected frame with its subframes; tells which links of the other
  // frames led to them and now lead nowhere.
  gamedata::Result<ClearedLinks> DeleteSelected();
  gamedata::Status RenameSelected(const std::string& name);

 private:
  gamedata::Status Insert(int place_index, int place_depth, const std::string& name,
                          const QString& text);
  JournalRoots Roots() const;
  gamedata::Status TreeEditable() const;
  // Runs the planned change as one undo step and shows `selection` after it.
  gamedata::Status Commit(const QString& text, FrameTreePlan plan, int selection);

  Workspace& workspace_;
  KeptAside kept_aside_;
};

// Why the tree of `project` may not be changed: "Кадры.txt" was not read to
// its end. Ok when it may.
gamedata::Status TreeEditRefusal(const Project& project);

}  // namespace editor
