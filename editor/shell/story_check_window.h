#pragma once

#include <QWidget>

#include <vector>

#include "editor/check/story_check.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace editor {

class Workspace;

// The story check's findings for the open project, one per line; a double
// click selects the frame a finding is about.
class StoryCheckWindow : public QWidget {
  Q_OBJECT

 public:
  explicit StoryCheckWindow(Workspace& workspace, QWidget* parent = nullptr);

  // Checks the open project as the tree shows it, and shows the findings.
  void RunCheck();
  const std::vector<StoryFinding>& findings() const { return findings_; }
  QListWidget& findings_list() const { return *list_; }
  QLabel& summary() const { return *summary_; }
  // Selects the frame of the finding on `row`, if it still exists.
  void SelectFrameOf(int row);

 private:
  Workspace& workspace_;
  std::vector<StoryFinding> findings_;
  QLabel* summary_ = nullptr;
  QListWidget* list_ = nullptr;
};

}  // namespace editor
