#pragma once

#include <QObject>

#include <functional>

#include "frame_tree_editor.h"

namespace editor {

class AuthorQuestions;
class EditorMainWindow;
class FrameWindow;
class Messenger;
class Workspace;

// The frame tree's commands, from the main menu's "Кадр", the tree's popup
// menu and "Сохранить проект": asks for names and confirmations, runs the
// commands on the workspace and tells the author what went wrong. The tree,
// the selection and `LoadFrame` follow the workspace's signals.
class FrameTreeController : public QObject {
  Q_OBJECT

 public:
  FrameTreeController(Workspace& workspace, EditorMainWindow& main_window,
                      FrameWindow& frame_window, Messenger& messenger, AuthorQuestions& questions,
                      std::function<void()> clear_preview, QObject* parent = nullptr);

  void NewFrame();
  void NewSubframe();
  void DeleteFrame();
  void RenameFrame();
  // The main menu's "Показать окно кадра": only with a frame selected.
  void ShowSelectedFrame();
  void ShowFrameWindow();
  // "Сохранить проект".
  void SaveProject();

  // Who answers the prompts and confirmations from now on.
  void SetQuestions(AuthorQuestions& questions) { questions_ = &questions; }

 private:
  void ConnectMenus();
  // Shows the selected frame's window after a new frame or subframe.
  void ShowFrameWindowIfAny();
  void Tell(const gamedata::Status& status);

  Workspace& workspace_;
  EditorMainWindow& main_window_;
  FrameWindow& frame_window_;
  Messenger& messenger_;
  AuthorQuestions* questions_;
  std::function<void()> clear_preview_;
  FrameTreeEditor editor_;
};

}  // namespace editor
