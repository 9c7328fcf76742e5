/*
 * Turns the author's choices on the actions panel into edits of the selected frame. Each choice is
 * given to Write as a factory, which builds the command from the open project and the selected
 * frame index and runs it through Workspace::Run, so the edit lands on the undo stack. After every
 * attempt the panel is set back explicitly, to the new value when the write succeeded or to the
 * value the panel reports as stored when it did not.
 */
#include "editor/shell/actions_controller.h"

#include "editor/commands/frame_actions.h"
#include "editor/content/actions_panel.h"
#include "editor/content/random_list_window.h"
#include "editor/model/messages.h"
#include "editor/session/workspace.h"
#include "editor/widgets/messenger.h"

namespace editor {

ActionsController::ActionsController(Workspace& workspace, ActionsPanel& panel,
                                     RandomListWindow& random_list, Messenger& messenger,
                                     QObject* parent)
    : QObject(parent), workspace_(workspace), panel_(panel), messenger_(messenger) {
  connect(&panel_, &ActionsPanel::actionChosen, this, &ActionsController::SetAction);
  connect(&panel_, &ActionsPanel::pointsRuleChosen, this, &ActionsController::SetPointsRule);
  connect(&panel_, &ActionsPanel::randomListRequested, &random_list, &RandomListWindow::OpenFor);
}

bool ActionsController::Write(const MakeCommand& make) {
  // Both checks must come first, because workspace_.project() dereferences the open project
  // without checking and the factory receives it.
  if (!workspace_.has_project() || workspace_.selected_frame() < 0) {
    messenger_.ShowMessage(std::string(messages::kNoFrameSelected));
    return false;
  }
  // Any failure message from Run is shown to the author before false is returned, so callers need
  // only restore the panel.
  const gamedata::Status done =
      workspace_.Run(make(workspace_.project(), workspace_.selected_frame()));
  if (!done.ok()) {
    messenger_.ShowMessage(done.message());
  }
  return done.ok();
}

void ActionsController::SetAction(int action, std::int32_t value) {
  const bool written = Write([action, value](const Project& project, int frame) {
    return MakeActionEdit(project.Frame(frame), action, value);
  });
  // A failed write leaves the panel showing what the file still holds.
  panel_.ShowAction(action, written ? value : panel_.stored_action(action));
}

void ActionsController::SetPointsRule(std::int32_t rule) {
  const bool written = Write([rule](const Project& project, int frame) {
    return MakePointsRuleEdit(project.Frame(frame), rule);
  });
  // The same rule as for actions: a refused points rule puts the stored rule back on the panel.
  panel_.ShowPointsRule(written ? rule : panel_.stored_points_rule());
}

}  // namespace editor
