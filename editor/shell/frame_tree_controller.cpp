/*
 * Runs the frame tree commands for the menus and the hidden buttons. Each command checks that the
 * workspace has a project, and a selection where one is needed, asks the author for a name or a
 * confirmation through Dialogs, hands the change to its FrameTreeEditor and reports a failed
 * Status through the messenger. After an add it brings up the frame window through one callback;
 * after a delete that leaves the tree empty it clears the preview through the other. The tree view
 * itself is not touched here.
 */
#include "editor/shell/frame_tree_controller.h"

#include <QAction>
#include <QPushButton>

#include "editor/model/messages.h"
#include "editor/session/workspace.h"
#include "editor/shell/editor_main_window.h"
#include "editor/widgets/dialogs.h"
#include "editor/widgets/messenger.h"

namespace editor {

using gamedata::Status;

// editor_ works on the same workspace that the commands check for a project and a selection.
FrameTreeController::FrameTreeController(Workspace& workspace, EditorMainWindow& main_window,
                                         Messenger& messenger, Dialogs& dialogs,
                                         std::function<void()> show_frame_window,
                                         std::function<void()> clear_preview, QObject* parent)
    : QObject(parent),
      workspace_(workspace),
      main_window_(main_window),
      messenger_(messenger),
      dialogs_(dialogs),
      show_frame_window_(std::move(show_frame_window)),
      clear_preview_(std::move(clear_preview)),
      editor_(workspace) {
  ConnectMenus();
}

void FrameTreeController::ConnectMenus() {
  // The main menu's items and the popup's run the same commands; so do the
  // never shown buttons that the menu commands stand for.
  for (const FrameMenuActions* menu : {&main_window_.menu().frame, &main_window_.tree_menu()}) {
    connect(menu->new_frame, &QAction::triggered, this, &FrameTreeController::NewFrame);
    connect(menu->new_subframe, &QAction::triggered, this, &FrameTreeController::NewSubframe);
    connect(menu->delete_frame, &QAction::triggered, this, &FrameTreeController::DeleteFrame);
    connect(menu->rename_frame, &QAction::triggered, this, &FrameTreeController::RenameFrame);
  }
  // The two show-frame items differ: the main menu's checks for a selection first, while the
  // popup's shows the window without any check.
  connect(main_window_.menu().frame.show_frame_window, &QAction::triggered, this,
          &FrameTreeController::ShowSelectedFrame);
  connect(main_window_.tree_menu().show_frame_window, &QAction::triggered, this,
          [this] { show_frame_window_(); });
  connect(main_window_.menu().save_project, &QAction::triggered, this,
          &FrameTreeController::SaveProject);
  // The buttons are looked up by object name and may be absent; they are wired only when found.
  if (auto* button = main_window_.findChild<QPushButton*>(QStringLiteral("Button3"))) {
    connect(button, &QPushButton::clicked, this, &FrameTreeController::NewFrame);
  }
  if (auto* button = main_window_.findChild<QPushButton*>(QStringLiteral("Button2"))) {
    connect(button, &QPushButton::clicked, this, &FrameTreeController::DeleteFrame);
  }
}

void FrameTreeController::Tell(const Status& status) {
  if (!status.ok()) {
    messenger_.ShowMessage(status.message());
  }
}

// Yields nullopt when AskText gives nothing back; any text it gives is converted and passed on as
// it is.
std::optional<std::string> FrameTreeController::AskName(const QString& title,
                                                        const QString& proposal) {
  const auto name =
      dialogs_.AskText(&main_window_, title, QStringLiteral("Введите имя:"), proposal);
  return name ? std::optional<std::string>(name->toStdString()) : std::nullopt;
}

// Without a project this does nothing and says nothing, unlike NewSubframe, which shows a message.
void FrameTreeController::NewFrame() {
  if (workspace_.has_project()) {
    AddFrame(QStringLiteral("Добавление кадра"), QStringLiteral("Новый кадр"),
             &FrameTreeEditor::NewFrame);
  }
}

void FrameTreeController::NewSubframe() {
  // A subframe needs a parent, so both an open project and a selected frame are required.
  if (!workspace_.has_project() || workspace_.selected_frame() < 0) {
    messenger_.ShowMessage(std::string(messages::kSubframeNeedsFrame));
    return;
  }
  AddFrame(QStringLiteral("Добавление подкадра"), QStringLiteral("Новый подкадр"),
           &FrameTreeEditor::NewSubframe);
}

// add is a pointer to a FrameTreeEditor member, so one body serves both NewFrame and NewSubframe.
void FrameTreeController::AddFrame(const QString& title, const QString& proposal,
                                   Status (FrameTreeEditor::*add)(const std::string&)) {
  const auto name = AskName(title, proposal);
  if (!name) {
    return;
  }
  Tell((editor_.*add)(*name));
  // The frame selected now, the new one or after a refusal the one before.
  if (!workspace_.project().tree().empty()) {
    show_frame_window_();
  }
}

// Before deleting, asks for confirmation with the frame's name; cancelling leaves the tree as it
// was.
void FrameTreeController::DeleteFrame() {
  if (!workspace_.has_project()) {
    return;
  }
  const int selected = workspace_.selected_frame();
  if (selected < 0) {
    messenger_.ShowMessage(std::string(messages::kNoFrameSelected));
    return;
  }
  const QString name = QString::fromStdString(workspace_.project().tree().item(selected).name);
  if (!dialogs_.Confirm(&main_window_, QStringLiteral("Удалить кадр:\n") + name)) {
    return;
  }
  // A successful delete may also have cleared links to the frame; their count and frames are
  // reported as a separate message, and only when the count is above zero.
  const gamedata::Result<ClearedLinks> cleared = editor_.DeleteSelected();
  Tell(cleared.status());
  if (cleared.ok() && cleared->count > 0) {
    messenger_.ShowMessage(messages::LinksCleared(cleared->count, cleared->frames));
  }
  // Checked even after a failed delete, so an empty tree always clears the preview.
  if (workspace_.project().tree().empty()) {
    clear_preview_();
  }
}

void FrameTreeController::RenameFrame() {
  // Without a project the selection counts as -1, which gives the same message as having no frame
  // selected.
  const int selected = workspace_.has_project() ? workspace_.selected_frame() : -1;
  if (selected < 0) {
    messenger_.ShowMessage(std::string(messages::kNoFrameSelected));
    return;
  }
  // Copied before the dialog opens, because the answer is compared against it.
  const std::string old_name = workspace_.project().tree().item(selected).name;
  const auto name = AskName(QStringLiteral("Переименовать кадр"), QString::fromStdString(old_name));
  // Cancelling, or keeping the name as it was, renames nothing.
  if (!name || *name == old_name) {
    return;
  }
  Tell(editor_.RenameSelected(*name));
}

void FrameTreeController::ShowSelectedFrame() {
  if (workspace_.selected_frame() < 0) {
    messenger_.ShowMessage(std::string(messages::kNoFrameSelected));
    return;
  }
  show_frame_window_();
}

void FrameTreeController::SaveProject() {
  Tell(workspace_.SaveFrameList());
}

}  // namespace editor
