#pragma once

#include <QObject>

namespace editor {

class Dialogs;
class Messenger;
class ProjectManagerWindow;
class Workspace;
struct MainMenuActions;

// Ties the project manager to the documents: "Новый проект", "Открыть
// проект" and "Менеджер проектов" show it; its requests are asked about,
// carried out through the workspace, and refusals go to the message window.
class ProjectManagerController : public QObject {
  Q_OBJECT

 public:
  ProjectManagerController(Workspace& workspace, ProjectManagerWindow& window, Messenger& messenger,
                           Dialogs& dialogs, QObject* parent = nullptr);

  // Connects the main menu's project items.
  void BindMenu(const MainMenuActions& menu);

  // Shows the window with the list as it is now.
  void ShowManager();
  // Opens the project in `row` once the author confirms it.
  void OpenProject(int row);
  // Asks for a name and creates the project from the templates.
  void CreateProject();
  // Deletes the project in `row` once the author confirms it.
  void DeleteProject(int row);
  void MoveProject(int from, int to);

 private:
  // Shows the list again, selecting `row`.
  void Refresh(int row);

  Workspace& workspace_;
  ProjectManagerWindow& window_;
  Messenger& messenger_;
  Dialogs& dialogs_;
};

}  // namespace editor
