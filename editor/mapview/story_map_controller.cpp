/*
 * Wires the story map window to the workspace, the map model and the messenger, and turns the
 * author's edits on the map into workspace commands. Showing the window activates the model and
 * hiding it deactivates it. The window is pointed at the workspace's selected frame on each
 * showing and after each graph reset. DrawLink, MoveCard and Arrange each run one command through
 * Workspace::Run and pass its message to Report, which shows a non-empty message and returns
 * whether it was empty; only on success do they take their follow-up step.
 */
#include "editor/mapview/story_map_controller.h"

#include <QAction>
#include <QUndoStack>

#include <tuple>

#include "editor/commands/frame_actions.h"
#include "editor/io/file_helpers.h"
#include "editor/map/card_places.h"
#include "editor/map/story_map_model.h"
#include "editor/mapview/story_map_window.h"
#include "editor/model/messages.h"
#include "editor/session/workspace.h"
#include "editor/widgets/messenger.h"

namespace editor {

StoryMapController::StoryMapController(Workspace& workspace, StoryMapModel& model,
                                       StoryMapWindow& window, Messenger& messenger,
                                       std::function<void()> show_frame_window,
                                       ExportTarget export_target, QObject* parent)
    : QObject(parent),
      workspace_(workspace),
      model_(model),
      window_(window),
      messenger_(messenger),
      show_frame_window_(std::move(show_frame_window)),
      export_target_(std::move(export_target)) {
  connect(&window_, &StoryMapWindow::shownChanged, this, [this](bool shown) {
    model_.SetActive(shown);
    if (shown) {
      window_.ShowSelectedFrame(workspace_.selected_frame());
    }
  });
  // A click only asks the workspace to select; frameSelected, connected below, brings the
  // selection back to the window, so the map and the other panels share one selection.
  connect(&window_, &StoryMapWindow::frameClicked, &workspace_, &Workspace::SelectFrame);
  connect(&window_, &StoryMapWindow::frameOpened, this, [this](int frame) {
    workspace_.SelectFrame(frame);
    show_frame_window_();
  });
  connect(&workspace_, &Workspace::frameSelected, &window_, &StoryMapWindow::ShowSelectedFrame);
  // After the graph is read anew, the map shows the selected frame again.
  connect(&model_, &StoryMapModel::graphReset, this,
          [this] { window_.ShowSelectedFrame(workspace_.selected_frame()); });
  connect(&model_, &StoryMapModel::problem, this,
          [this](const QString& message) { messenger_.ShowMessage(message.toStdString()); });
  // Undo and redo reach the one undo stack from the map as from the main
  // window.
  QUndoStack& stack = workspace_.undo_stack();
  // Each tuple holds a caption, a shortcut and a call. The actions are owned by and added to the
  // window, so their shortcuts work while the map window is active.
  for (const auto& [caption, key, run] :
       {std::tuple{QStringLiteral("Отменить"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                   std::function<void()>([&stack] { stack.undo(); })},
        std::tuple{QStringLiteral("Повторить"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                   std::function<void()>([&stack] { stack.redo(); })}}) {
    auto* action = new QAction(caption, &window_);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, run);
    window_.addAction(action);
  }
  connect(&window_, &StoryMapWindow::linkDrawn, this, &StoryMapController::DrawLink);
  connect(&window_, &StoryMapWindow::cardMoved, this, &StoryMapController::MoveCard);
  connect(&window_, &StoryMapWindow::arrangeRequested, this, &StoryMapController::Arrange);
  connect(&window_, &StoryMapWindow::exportRequested, this, &StoryMapController::Export);
}

void StoryMapController::Open() {
  if (!workspace_.has_project()) {
    messenger_.ShowMessage(std::string(messages::kNoProjectOpen));
    return;
  }
  window_.show();
  window_.raise();
  window_.activateWindow();
}

bool StoryMapController::Report(const std::string& problem) {
  if (!problem.empty()) {
    messenger_.ShowMessage(problem);
  }
  return problem.empty();
}

void StoryMapController::DrawLink(int frame, int port, int target) {
  // Ports outside the range of the frame's actions are ignored, as is any drawing made while no
  // project is open.
  if (!workspace_.has_project() || port < 0 || port >= kActionCount) {
    return;
  }
  if (Report(workspace_.Run(MakeActionEdit(workspace_.project().Frame(frame), port, target))
                 .message())) {
    // The panels show the frame whose action changed, as if set there.
    workspace_.SelectFrame(frame);
  }
}

void StoryMapController::MoveCard(int frame, QPointF corner) {
  // The frame is checked against the model's graph because its name is read from there.
  if (!workspace_.has_project() || frame < 0 ||
      frame >= static_cast<int>(model_.graph().cards.size())) {
    return;
  }
  // The whole place table is copied and the card's corner is set under its name, replacing any
  // earlier one, then stored as one undoable edit; the model's own table is not touched here.
  CardPlaces places = model_.places();
  places.insert_or_assign(model_.graph().cards[static_cast<std::size_t>(frame)].name,
                          MapPoint{corner.x(), corner.y()});
  Report(workspace_
             .Run(MakeCardPlacesEdit(workspace_.project(), std::move(places),
                                     QStringLiteral("Перемещение карточки")))
             .message());
}

void StoryMapController::Arrange() {
  if (!workspace_.has_project()) {
    return;
  }
  // An empty place table drops every hand placement. A new layout is asked for only when that edit
  // succeeds.
  if (Report(workspace_
                 .Run(MakeCardPlacesEdit(workspace_.project(), CardPlaces(),
                                         QStringLiteral("Упорядочить карту")))
                 .message())) {
    model_.LayOut();
  }
}

void StoryMapController::Export(const QString& format) {
  const auto target = export_target_(format);
  // A cancelled dialog ends the export. Any format other than "svg" is rendered as PNG.
  if (!target) {
    return;
  }
  const QByteArray bytes =
      format == QStringLiteral("svg") ? window_.RenderSvg() : window_.RenderPng();
  // A failed write shows its message; a successful one is silent.
  Report(WriteWholeFile(*target,
                        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
             .message());
}

}  // namespace editor
