#pragma once

#include <QObject>

#include <array>
#include <cstdint>

#include "editor/commands/frame_edits.h"
#include "editor/widgets/frame_content_view.h"

namespace editor {

class FrameWindow;
class Messenger;
class TextEditorWindow;
class TextPanel;
class Workspace;

// Ties the "Текст" panel and the text editor window to the selected frame:
// each keystroke and colour choice is written at once through a command and
// mirrored in the frame window's preview; `LoadFrame` fills the panel and
// rebuilds the texts of the preview.
class TextEditing : public QObject, public FrameContentView {
  Q_OBJECT

 public:
  TextEditing(Workspace& workspace, TextPanel& panel, TextEditorWindow& editor,
              FrameWindow& frame_window, Messenger& messenger, QObject* parent = nullptr);

  // The panel's part of `LoadFrame`: colour boxes and texts, then the
  // preview's text colours and the six texts, in field order.
  void ShowFrame(const FrameDescription& frame) override;

  // `UpdateTextPreview(field, false)`: lays out field 1 to 6 into its label;
  // answers 3 and 4 lay out answers 1 and 2 again, whose width depends on them.
  void UpdateTextPreview(int field);

 private:
  // `UpdateTextPreview(field, true)`.
  void WriteText(int field, const QString& text);
  void WriteColour(FrameColour colour, std::int32_t value);
  void ApplyColour(FrameColour colour);
  void OpenTextEditor(int field);

  Workspace& workspace_;
  TextPanel& panel_;
  TextEditorWindow& editor_;
  FrameWindow& frame_window_;
  Messenger& messenger_;
  // The colours as stored, to go back to when a choice cannot be written.
  std::array<std::int32_t, 3> stored_colours_{};
};

}  // namespace editor
