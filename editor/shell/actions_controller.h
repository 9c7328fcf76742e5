#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

namespace editor {

class ActionsPanel;
class EditorCommand;
class Messenger;
class Project;
class RandomListWindow;
class Workspace;

// Carries out what the author chooses on the "Действия" panel: each action
// and points rule is written to the selected frame at once, as an edit on
// the undo stack, and each "Список рандома" opens the random list window.
class ActionsController : public QObject {
  Q_OBJECT

 public:
  ActionsController(Workspace& workspace, ActionsPanel& panel, RandomListWindow& random_list,
                    Messenger& messenger, QObject* parent = nullptr);

 private:
  void SetAction(int action, std::int32_t value);
  void SetPointsRule(std::int32_t rule);
  using MakeCommand = std::function<std::unique_ptr<EditorCommand>(const Project&, int frame)>;
  // Runs an edit of the selected frame; false, after telling the author why,
  // when there is none or the edit failed.
  bool Write(const MakeCommand& make);

  Workspace& workspace_;
  ActionsPanel& panel_;
  Messenger& messenger_;
};

}  // namespace editor
