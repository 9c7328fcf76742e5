#pragma once

#include <QRect>

#include <array>
#include <cstdint>

#include "editor/session/objects_layer.h"
#include "editor/widgets/frame_content_view.h"
#include "editor/widgets/property_panel.h"
#include "gamedata/colour.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace editor {

class ColourBox;
class FrameActionPicker;

// The "Объекты" panel `objects`: the buttons that make objects, and the
// selected scene object's name, place and size with the step buttons, its
// click action, random list and hover colour. It shows what it is given and
// reports what the author asks for; showing a value reports nothing.
class ObjectsPanel : public PropertyPanel, public FrameContentView {
  Q_OBJECT

 public:
  using StepTarget = ObjectsLayer::StepTarget;
  using StepDirection = ObjectsLayer::StepDirection;

  explicit ObjectsPanel(const gamedata::ColourResolver& colours, QWidget* parent = nullptr);

  // The panel's part of selecting a frame: nothing selected, `ColorBox5`
  // black, and the frame tree's lines in "Клик:".
  void ShowFrame(const FrameDescription& frame) override;

  // `Edit7` and the rest of the panel for a selected object, or cleared.
  void ShowSelection(const std::string& name, std::int32_t action, std::int32_t hover_colour);
  void ClearSelection();
  // The X and Y labels, and the W and H labels.
  void ShowPosition(int x, int y);
  void ShowSize(int width, int height);

  // "Шаг:" as typed.
  QString step_text() const;

  QPushButton* create_text_button() const { return create_text_; }
  QPushButton* create_picture_button() const { return create_picture_; }
  QLineEdit* name_field() const { return name_; }  // Edit7
  QLabel* position_label(int which) const;         // 0 to 3: Label5 to Label8
  QToolButton* step_button(StepTarget target, StepDirection direction) const;
  QLineEdit* step_field() const { return step_; }                // Edit8
  FrameActionPicker& action_picker() const { return *action_; }  // ComboBox6
  QPushButton* random_list_button() const { return random_list_; }
  ColourBox& hover_colour_box() const { return *hover_colour_; }  // ColorBox5

 signals:
  void createTextRequested();
  void createPictureRequested();
  void stepRequested(editor::ObjectsLayer::StepTarget target,
                     editor::ObjectsLayer::StepDirection direction);
  void actionChosen(int frame_index);
  void actionCleared();
  void randomListRequested();
  void hoverColourChosen(qint32 value);

 private:
  void BuildCreateGroup();
  void BuildNameGroup();
  void BuildPositionGroup();
  void BuildEventsGroup(const gamedata::ColourResolver& colours);

  QPushButton* create_text_ = nullptr;
  QPushButton* create_picture_ = nullptr;
  QLineEdit* name_ = nullptr;
  std::array<QLabel*, 4> position_labels_{};
  std::array<std::array<QToolButton*, 4>, 2> step_buttons_{};
  QLineEdit* step_ = nullptr;
  FrameActionPicker* action_ = nullptr;
  QPushButton* random_list_ = nullptr;
  ColourBox* hover_colour_ = nullptr;
};

}  // namespace editor
