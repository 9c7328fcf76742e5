#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace editor {

class EditorMainWindow;
class FrameWindow;
class Messenger;
class Workspace;

// "Тест игры" (`TestRunGame`): saves the frame list, steps the editor aside
// into the tray and starts the project's own player in its game folder. The
// editor does not wait for the player.
class TestRunController : public QObject {
  Q_OBJECT

 public:
  // Starts `program` with `folder` as working directory, without waiting;
  // whether it started.
  using Starter = std::function<bool(const QString& program, const QString& folder)>;

  TestRunController(Workspace& workspace, EditorMainWindow& main_window, FrameWindow& frame_window,
                    Messenger& messenger, QObject* parent = nullptr);

  void TestRunGame();
  void SetStarter(Starter starter) { start_ = std::move(starter); }

 private:
  Workspace& workspace_;
  EditorMainWindow& main_window_;
  FrameWindow& frame_window_;
  Messenger& messenger_;
  Starter start_;
};

}  // namespace editor
