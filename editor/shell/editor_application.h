#pragma once

#include <QObject>

#include <QUrl>

#include <memory>
#include <vector>

#include "gamedata/audio_output.h"
#include "gamedata/colour.h"

namespace editor {

class AboutWindow;
class ActionsController;
class BuildExeWindow;
class Dialogs;
class EditorMainWindow;
class EditorSettingsController;
class EditorSettingsWindow;
class FrameContentView;
class FrameLoader;
class FrameMediaEditing;
class FrameTreeController;
class FrameWindow;
class GameBuildController;
class MessageWindow;
class Messenger;
class PictureManagerWindow;
class ProjectImportController;
class ProjectImportWindow;
class ProjectSettingsController;
class ProjectSettingsWindow;
class SceneObjectEditing;
class TextEditing;
class TextEditorWindow;
class ProjectManagerController;
class ProjectManagerWindow;
class ProjectView;
class RandomListWindow;
class StoryCheckWindow;
class StoryMapController;
class StoryMapModel;
class StoryMapWindow;
class TestRunController;
class VariablesManagerWindow;
class Workspace;

// Builds the editor's windows and ties them to the documents: windows report
// what the author did, the workspace carries it out, and the windows follow
// the workspace's signals.
class EditorApplication : public QObject {
  Q_OBJECT

 public:
  // `dialogs` asks the modal questions; nothing means the desktop's own boxes.
  EditorApplication(Workspace& workspace, gamedata::AudioSink& audio, Dialogs* dialogs = nullptr);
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
  TextEditorWindow& text_editor() { return *text_editor_; }
  TextEditing& text_editing() { return *text_editing_; }
  FrameMediaEditing& frame_media_editing() { return *frame_media_editing_; }
  SceneObjectEditing& scene_object_editing() { return *scene_object_editing_; }
  ProjectManagerWindow& project_manager() { return *project_manager_; }
  AboutWindow& about_window() { return *about_window_; }
  VariablesManagerWindow& variables_manager() { return *variables_manager_; }
  RandomListWindow& random_list() { return *random_list_; }
  StoryCheckWindow& story_check() { return *story_check_; }
  StoryMapWindow& story_map() { return *story_map_; }
  FrameLoader& frame_loader() { return *frame_loader_; }
  BuildExeWindow& build_window() { return *build_window_; }
  FrameTreeController& frame_tree_controller() { return *frame_tree_controller_; }
  TestRunController& test_run_controller() { return *test_run_controller_; }
  GameBuildController& game_build_controller() { return *game_build_controller_; }
  Messenger& messenger();
  Dialogs& dialogs() { return *dialogs_; }
  const gamedata::ColourResolver& colours() const { return colours_; }

  // `ClearFramePreview`.
  void ClearFramePreview();
  // The points display of the open project on the panels and the preview.
  void ShowPointsDisplay();
  // Adds a view of the open project as a whole; views are told in the order
  // they were added.
  void AddProjectView(ProjectView& view);
  // Opens an address with the desktop: the help page, or a place in it.
  void OpenAddress(const QUrl& address);
  QUrl help_page() const;

 signals:
  // The program is to end.
  void finished();

 private:
  void ConnectMenus();
  void ConnectContentWindows();
  void ConnectWorkspace();
  void BuildStoryMap();
  void OnProjectOpened();
  void OnProjectClosed();
  void OnFrameTreeChanged();
  // The open project's tree, its unusable frames marked.
  void ShowFrameTree();
  void AskToCloseProject();
  void AskToLeave();
  void ShowFrameWindow();
  void RestoreFromTray();
  void OpenHelp();
  void ShowVersion();
  void ShowAbout();

  Workspace& workspace_;
  gamedata::AudioSink& audio_;
  std::unique_ptr<Dialogs> own_dialogs_;
  Dialogs* dialogs_ = nullptr;
  gamedata::ColourResolver colours_;
  // The windows, in the order they are made; all live until the program ends.
  std::unique_ptr<EditorMainWindow> main_window_;
  std::unique_ptr<ProjectSettingsWindow> project_settings_window_;
  std::unique_ptr<ProjectManagerWindow> project_manager_;
  std::unique_ptr<AboutWindow> about_window_;
  std::unique_ptr<PictureManagerWindow> picture_manager_;
  std::unique_ptr<BuildExeWindow> build_window_;
  std::unique_ptr<MessageWindow> message_window_;
  std::unique_ptr<FrameWindow> frame_window_;
  std::unique_ptr<VariablesManagerWindow> variables_manager_;
  std::unique_ptr<RandomListWindow> random_list_;
  std::unique_ptr<StoryCheckWindow> story_check_;
  std::unique_ptr<StoryMapModel> story_map_model_;
  std::unique_ptr<StoryMapWindow> story_map_;
  std::unique_ptr<ProjectImportWindow> project_import_window_;
  std::unique_ptr<EditorSettingsWindow> editor_settings_window_;
  std::unique_ptr<TextEditorWindow> text_editor_;
  // What ties the windows to the documents.
  std::unique_ptr<TextEditing> text_editing_;
  std::unique_ptr<FrameMediaEditing> frame_media_editing_;
  std::unique_ptr<SceneObjectEditing> scene_object_editing_;
  std::vector<FrameContentView*> frame_views_;
  std::vector<ProjectView*> project_views_;
  std::unique_ptr<FrameLoader> frame_loader_;
  std::unique_ptr<ProjectSettingsController> project_settings_;
  std::unique_ptr<ProjectImportController> project_import_;
  std::unique_ptr<EditorSettingsController> editor_settings_;
  std::unique_ptr<ProjectManagerController> project_manager_controller_;
  std::unique_ptr<ActionsController> actions_controller_;
  std::unique_ptr<FrameTreeController> frame_tree_controller_;
  std::unique_ptr<TestRunController> test_run_controller_;
  std::unique_ptr<GameBuildController> game_build_controller_;
  std::unique_ptr<StoryMapController> story_map_controller_;
  // The frame window takes its kept placement when it is first shown.
  bool frame_window_placed_ = false;
};

}  // namespace editor
