#pragma once

#include <QString>

#include <array>

#include "editor/commands/frame_edits.h"
#include "editor/widgets/frame_content_view.h"
#include "editor/widgets/property_panel.h"
#include "gamedata/colour.h"

class QLineEdit;
class QPushButton;

namespace editor {

class ColourBox;

// The "Текст" panel `text_properties`: the frame's six texts `Edit1` to
// `Edit6` and its colours `ColorBox1` to `ColorBox3`. It shows what it is
// given and reports what the author types and chooses; filling it writes
// nothing.
class TextPanel : public PropertyPanel, public FrameContentView {
  Q_OBJECT

 public:
  explicit TextPanel(const gamedata::ColourResolver& colours, QWidget* parent = nullptr);

  // Texts and colour boxes of the frame, as stored.
  void ShowFrame(const FrameDescription& frame) override;

  // Field 1 to 6.
  QLineEdit* edit(int field) const;
  QString text(int field) const;
  // Shows a text without reporting it as typed.
  void SetText(int field, const QString& text);
  // The colour box of a colour of this panel: text, highlight, background text.
  ColourBox& colour_box(FrameColour colour) const;
  // The hidden "..." button of a field's group.
  QPushButton* editor_button(int field) const;

 signals:
  // The author changed a text; already made storable.
  void textEdited(int field, const QString& text);
  // The author entered a field: typing there starts a new undo step.
  void fieldEntered(int field);
  void colourChosen(editor::FrameColour colour, qint32 value);
  // The author asked for the larger text editor for a field.
  void textEditorRequested(int field);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTextGroup(int field, const gamedata::ColourResolver& colours);
  void BuildColourGroup(const gamedata::ColourResolver& colours);

  std::array<QLineEdit*, kTextFieldCount> edits_{};
  std::array<QPushButton*, kTextFieldCount> editor_buttons_{};
  ColourBox* text_colour_ = nullptr;       // ColorBox1
  ColourBox* highlight_colour_ = nullptr;  // ColorBox2
  ColourBox* background_text_ = nullptr;   // ColorBox3
};

}  // namespace editor
