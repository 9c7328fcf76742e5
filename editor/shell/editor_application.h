#pragma once

#include <QObject>

#include <memory>

#include "gamedata/audio_output.h"
#include "gamedata/colour.h"

namespace editor {

class EditorMainWindow;
class EditorSettingsController;
class EditorSettingsWindow;
class FrameLoader;
class FrameWindow;
class MessageWindow;
class Messenger;
class PictureManagerWindow;
class ProjectImportController;
class ProjectImportWindow;
class ProjectSettingsController;
class ProjectSettingsWindow;
class Workspace;

// Builds the editor's windows and ties them to the documents: windows report
// what the author did, the workspace carries it out, and the windows follow
// the workspace's signals.
class EditorApplication : public QObject {
  Q_OBJECT

 public:
  EditorApplication(Workspace& workspace, gamedata::AudioSink& audio);
  ~EditorApplication() override;

  // Shows the main window, the only window visible after start-up.
  void Start();

  Workspace& workspace() { return workspace_; }
  EditorMainWindow& main_window() { return *main_window_; }
  FrameWindow& frame_window() { return *frame_window_; }
  MessageWindow& message_window() { return *message_window_; }
  PictureManagerWindow& picture_manager() { return *picture_manager_; }
  ProjectSettingsWindow& project_settings_window() { return *project_settings_window_; }
  ProjectImportWindow& project_import_window() { return *project_import_window_; }
  EditorSettingsWindow& editor_settings_window() { return *editor_settings_window_; }
  ProjectSettingsController& project_settings() { return *project_settings_; }
  ProjectImportController& project_import() { return *project_import_; }
  EditorSettingsController& editor_settings() { return *editor_settings_; }
  FrameLoader& frame_loader() { return *frame_loader_; }
  Messenger& messenger();
  const gamedata::ColourResolver& colours() const { return colours_; }

  // `ClearFramePreview`.
  void ClearFramePreview();
  // The points display of the open project on the panels and the preview.
  void ShowPointsDisplay();

 signals:
  // The program is to end.
  void finished();

 private:
  void ConnectMenus();
  void ConnectWorkspace();
  void OnProjectOpened();
  void OnProjectClosed();
  void OnFrameTreeChanged();
  void AskToCloseProject();
  void AskToLeave();
  void ShowFrameWindow();
  void RestoreFromTray();
  void OpenHelp();
  void ShowVersion();

  Workspace& workspace_;
  gamedata::AudioSink& audio_;
  gamedata::ColourResolver colours_;
  // The windows, in the order they are made; all live until the program ends.
  std::unique_ptr<EditorMainWindow> main_window_;
  std::unique_ptr<ProjectSettingsWindow> project_settings_window_;
  std::unique_ptr<PictureManagerWindow> picture_manager_;
  std::unique_ptr<MessageWindow> message_window_;
  std::unique_ptr<FrameWindow> frame_window_;
  std::unique_ptr<ProjectImportWindow> project_import_window_;
  std::unique_ptr<EditorSettingsWindow> editor_settings_window_;
  // What ties the windows to the documents.
  std::unique_ptr<FrameLoader> frame_loader_;
  std::unique_ptr<ProjectSettingsController> project_settings_;
  std::unique_ptr<ProjectImportController> project_import_;
  std::unique_ptr<EditorSettingsController> editor_settings_;
};

}  // namespace editor
