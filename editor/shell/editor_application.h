#pragma once

#include <QObject>

#include <memory>

#include "gamedata/audio_output.h"
#include "gamedata/colour.h"

namespace editor {

class AuthorQuestions;
class BuildExeWindow;
class EditorMainWindow;
class FrameLoader;
class FrameTreeController;
class GameBuildController;
class TestRunController;
class FrameWindow;
class MessageWindow;
class Messenger;
class PictureManagerWindow;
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
  FrameLoader& frame_loader() { return *frame_loader_; }
  BuildExeWindow& build_window() { return *build_window_; }
  FrameTreeController& frame_tree_controller() { return *frame_tree_controller_; }
  TestRunController& test_run_controller() { return *test_run_controller_; }
  GameBuildController& game_build_controller() { return *game_build_controller_; }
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
  std::unique_ptr<PictureManagerWindow> picture_manager_;
  std::unique_ptr<BuildExeWindow> build_window_;
  std::unique_ptr<MessageWindow> message_window_;
  std::unique_ptr<FrameWindow> frame_window_;
  // What ties the windows to the documents.
  std::unique_ptr<FrameLoader> frame_loader_;
  std::unique_ptr<AuthorQuestions> questions_;
  std::unique_ptr<FrameTreeController> frame_tree_controller_;
  std::unique_ptr<TestRunController> test_run_controller_;
  std::unique_ptr<GameBuildController> game_build_controller_;
};

}  // namespace editor
