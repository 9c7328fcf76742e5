#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <string>

#include "editor/session/frame_tree_editor.h"

namespace editor {

class Dialogs;
class EditorMainWindow;
class Messenger;
class Workspace;

// The frame tree's commands, from the main menu's "Кадр", the tree's popup
// menu and "Сохранить проект": asks for names and confirmations, runs the
// commands on the workspace and tells the author what went wrong. The tree,
// the selection and `LoadFrame` follow the workspace's signals.
class FrameTreeController : public QObject {
  Q_OBJECT

 public:
  // `show_frame_window` brings the FrameWindow up; `clear_preview` empties
  // and hides it once the tree holds no frame.
  FrameTreeController(Workspace& workspace, EditorMainWindow& main_window, Messenger& messenger,
                      Dialogs& dialogs, std::function<void()> show_frame_window,
                      std::function<void()> clear_preview, QObject* parent = nullptr);

  void NewFrame();
  void NewSubframe();
  void DeleteFrame();
  void RenameFrame();
  // The main menu's "Показать окно кадра": only with a frame selected.
  void ShowSelectedFrame();
  // "Сохранить проект".
  void SaveProject();

 private:
  void ConnectMenus();
  // Asks for the name of a new frame or subframe and adds it.
  void AddFrame(const QString& title, const QString& proposal,
                gamedata::Status (FrameTreeEditor::*add)(const std::string&));
  void Tell(const gamedata::Status& status);
  std::optional<std::string> AskName(const QString& title, const QString& proposal);

  Workspace& workspace_;
  EditorMainWindow& main_window_;
  Messenger& messenger_;
  Dialogs& dialogs_;
  std::function<void()> show_frame_window_;
  std::function<void()> clear_preview_;
  FrameTreeEditor editor_;
};

}  // namespace editor
