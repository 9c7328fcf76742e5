#pragma once

namespace editor {

class Project;

// A part of the editor that shows something of the open project as a whole
// rather than of one frame: the points group of the actions panel takes the
// points caption as its title; the project settings window shows the menu
// pictures (each button centred over the background) and the points display.
// Opening a project hands each view the project after the tree is filled and
// before the first frame is loaded; an undo or redo of project-wide files
// hands it again. A menu picture or "Настройки.ini" that is missing shows as
// an empty picture or the defaults, and opening goes on.
class ProjectView {
 public:
  virtual ~ProjectView() = default;
  virtual void ShowProject(const Project& project) = 0;
  // The project was closed.
  virtual void ClearProject() {}
};

}  // namespace editor
