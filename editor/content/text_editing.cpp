/*
 * Keeps the "Текст" panel, the text editor window, the stored frame and the frame window's preview
 * in step. Panel keystrokes and editor changes both end in `WriteText`, which stores the text
 * under a per-field merge key and then lays out the preview. Colour choices go through
 * `WriteColour`, which reverts the panel's box to the last stored value when nothing can be
 * written. `ShowFrame` fills the panel from a loaded frame and refreshes the stored colours and
 * every preview text.
 */
#include "editor/content/text_editing.h"

#include <QLineEdit>

#include "editor/content/text_editor_window.h"
#include "editor/content/text_panel.h"
#include "editor/model/messages.h"
#include "editor/session/workspace.h"
#include "editor/widgets/colour_box.h"
#include "editor/widgets/frame_window.h"
#include "editor/widgets/messenger.h"
#include "gamedata/frame_layout.h"
#include "gamedata/label_layout.h"
#include "stage/frame_stage.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

// The background colour is not among these, so `ApplyColour` and the stored-colour array deal only
// with text colours.
constexpr std::array<FrameColour, 3> kPanelColours = {FrameColour::kText, FrameColour::kHighlight,
                                                      FrameColour::kBackgroundText};

// The enum's numeric value is the index into `stored_colours_`, which has three entries.
std::size_t Slot(FrameColour colour) {
  return static_cast<std::size_t>(colour);
}

// Each field gets its own key: field 3 gives "text3".
std::string MergeField(int field) {
  return "text" + std::to_string(field);
}

}  // namespace

TextEditing::TextEditing(Workspace& workspace, TextPanel& panel, TextEditorWindow& editor,
                         FrameWindow& frame_window, Messenger& messenger, QObject* parent)
    : QObject(parent),
      workspace_(workspace),
      panel_(panel),
      editor_(editor),
      frame_window_(frame_window),
      messenger_(messenger) {
  // The boxes' starting values count as stored until a frame is shown.
  for (const FrameColour colour : kPanelColours) {
    stored_colours_[Slot(colour)] = panel_.colour_box(colour).value();
  }
  connect(&panel_, &TextPanel::textEdited, this, [this](int field, const QString& text) {
    // The editor is updated only when it shows the same field. `ShowText` does not report a
    // change, so this does not come back as `textChanged`.
    if (editor_.isVisible() && editor_.field() == field) {
      editor_.ShowText(text);
    }
    WriteText(field, text);
  });
  connect(&panel_, &TextPanel::fieldEntered, &workspace_, &Workspace::EndMerging);
  connect(&panel_, &TextPanel::colourChosen, this, &TextEditing::WriteColour);
  connect(&panel_, &TextPanel::textEditorRequested, this, &TextEditing::OpenTextEditor);
  connect(&editor_, &TextEditorWindow::textChanged, this, [this](int field, const QString& text) {
    panel_.SetText(field, text);
    WriteText(field, text);
  });
  connect(&editor_, &TextEditorWindow::editingStarted, &workspace_, &Workspace::EndMerging);
  connect(&editor_, &TextEditorWindow::problem, this,
          [this](const QString& message) { messenger_.ShowMessage(message.toStdString()); });
}

void TextEditing::ShowFrame(const FrameDescription& frame) {
  panel_.ShowFrame(frame);
  for (const FrameColour colour : kPanelColours) {
    // A loaded frame's colours become the values that a failed write returns to.
    stored_colours_[Slot(colour)] = panel_.colour_box(colour).value();
    ApplyColour(colour);
  }
  for (int field = 1; field <= kTextFieldCount; ++field) {
    UpdateTextPreview(field);
  }
  if (editor_.isVisible()) {
    editor_.ShowText(panel_.text(editor_.field()));
  }
}

void TextEditing::UpdateTextPreview(int field) {
  // Answers 3 and 4 decide the width of answers 1 and 2 beside them.
  if (field == 5 || field == 6) {
    UpdateTextPreview(field - 2);
  }
  // For field 3 with text in field 5, this is true, and field 3 is laid out with
  // `kEditorAnswerWidthBeside`. Fields 1, 2, 5 and 6 always pass false.
  const bool other_column_filled = (field == 3 || field == 4) && !panel_.text(field + 2).isEmpty();
  frame_window_.stage().SetText(
      field,
      gamedata::LayOutFrameText(field, stage::ToUtf8(panel_.text(field)), other_column_filled,
                                gamedata::label_metrics::kEditorAnswerWidthBeside));
}

void TextEditing::WriteText(int field, const QString& text) {
  const auto frame = SelectedFrame(workspace_);
  if (!frame) {
    messenger_.ShowMessage(NoSelectedFrameReason(workspace_));
    return;
  }
  auto command = MakeTextEdit(*frame, field, stage::ToUtf8(text));
  // The key is set before `Run`, so the workspace can combine successive keystrokes in one field
  // until `EndMerging`.
  command->SetMergeKey(workspace_.MergeKey(MergeField(field)));
  if (const gamedata::Status written = workspace_.Run(std::move(command)); !written.ok()) {
    // The field keeps what was typed; the preview shows what is stored.
    messenger_.ShowMessage(written.message());
    return;
  }
  UpdateTextPreview(field);
}

void TextEditing::WriteColour(FrameColour colour, std::int32_t value) {
  const auto frame = SelectedFrame(workspace_);
  if (!frame) {
    // With no frame, the box goes back to the stored value, so it does not show a colour that was
    // never kept.
    panel_.colour_box(colour).SetValue(stored_colours_[Slot(colour)]);
    messenger_.ShowMessage(NoSelectedFrameReason(workspace_));
    return;
  }
  if (const gamedata::Status written = workspace_.Run(MakeColourEdit(*frame, colour, value));
      !written.ok()) {
    panel_.colour_box(colour).SetValue(stored_colours_[Slot(colour)]);
    messenger_.ShowMessage(written.message());
    return;
  }
  // The stored value is updated only after a successful write, and then the preview takes the
  // box's colour.
  stored_colours_[Slot(colour)] = value;
  ApplyColour(colour);
}

void TextEditing::ApplyColour(FrameColour colour) {
  stage::FrameStage& stage = frame_window_.stage();
  const QColor chosen = panel_.colour_box(colour).colour();
  switch (colour) {
    case FrameColour::kText:
      stage.SetTextColour(chosen);
      break;
    case FrameColour::kHighlight:
      stage.SetHighlightColour(chosen);
      break;
    case FrameColour::kBackgroundText:
      stage.SetBackgroundTextColour(chosen);
      break;
    case FrameColour::kBackground:
      break;
  }
}

void TextEditing::OpenTextEditor(int field) {
  // With no frame selected, the editor is not opened and the reason is shown instead.
  if (!SelectedFrame(workspace_)) {
    messenger_.ShowMessage(NoSelectedFrameReason(workspace_));
    return;
  }
  editor_.Open(field, panel_.text(field));
}

}  // namespace editor
