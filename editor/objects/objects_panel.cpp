/*
 * Builds the property panel for scene objects and turns its buttons into signals. The constructor
 * lays out four groups at fixed pixel places: the creation buttons, the read-only object type, the
 * position and size crosses with the step field, and the click action with the random-list button
 * and hover colour. Clicks become signals such as stepRequested, which carries the cross and the
 * arrow. The values shown come from the owner's calls to ShowSelection, ShowPosition and ShowSize,
 * and ShowFrame resets the panel for a newly loaded frame. The accessors expose the widgets by
 * role.
 */
#include "editor/objects/objects_panel.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "editor/widgets/colour_box.h"
#include "editor/widgets/frame_action_picker.h"
#include "editor/widgets/panel_group.h"
#include "editor/widgets/window_helpers.h"

namespace editor {

namespace {

using StepTarget = ObjectsLayer::StepTarget;
using StepDirection = ObjectsLayer::StepDirection;

// One arrow of a cross; the same design serves both crosses, with one hint for moving and one for
// sizing.
struct StepDesign {
  StepDirection direction;
  Qt::ArrowType arrow;
  const char* name;
  QPoint place;  // in the move cross; the size cross lies 88 pixels right
  const char* move_hint;
  const char* size_hint;
};

// Each size button sits this far right of its move button.
constexpr int kSizeCrossOffset = 88;
constexpr QSize kStepButtonSize(25, 16);

// Left and right share the middle row at y 72, up lies above at y 56 and down below at y 88, both
// at x 32.
constexpr std::array<StepDesign, 4> kSteps = {{
    {StepDirection::kLeft, Qt::LeftArrow, "Left", QPoint(6, 72), "Влево", "Уже"},
    {StepDirection::kRight, Qt::RightArrow, "Right", QPoint(58, 72), "Вправо", "Шире"},
    {StepDirection::kUp, Qt::UpArrow, "Up", QPoint(32, 56), "Вверх", "Ниже"},
    {StepDirection::kDown, Qt::DownArrow, "Down", QPoint(32, 88), "Вниз", "Выше"},
}};

struct LabelDesign {
  const char* name;
  const char* initial;
  QPoint place;
};

// Their order X, Y, W, H fixes the indices 0 to 3 of position_labels_ that ShowPosition and
// ShowSize write.
constexpr std::array<LabelDesign, 4> kPositionLabels = {{
    {"Label5", "X", QPoint(8, 16)},
    {"Label6", "Y", QPoint(8, 32)},
    {"Label7", "W", QPoint(96, 16)},
    {"Label8", "H", QPoint(96, 32)},
}};

std::size_t Index(StepTarget target) {
  // Any target other than kPosition maps to row 1, the size cross.
  return target == StepTarget::kPosition ? 0 : 1;
}

QLabel* MakeCaption(QWidget* parent, const char* text, QPoint place) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->move(place);
  // The label is sized to its initial text; callers that need more room resize it afterwards.
  label->adjustSize();
  return label;
}

}  // namespace

ObjectsPanel::ObjectsPanel(const gamedata::ColourResolver& colours, QWidget* parent)
    : PropertyPanel(PanelId::kObjects, parent) {
  // Only the events group needs the colour resolver, for its hover colour box.
  BuildCreateGroup();
  BuildNameGroup();
  BuildPositionGroup();
  BuildEventsGroup(colours);
}

void ObjectsPanel::BuildCreateGroup() {
  QGroupBox* group = MakePanelGroup(this, "Создать объект", 8, 45);
  group->setObjectName(QStringLiteral("obj_creates"));
  create_text_ = PlaceButton(group, QStringLiteral("Текст"), QStringLiteral("CreateTextButton"),
                             QRect(3, 16, 72, 22));
  create_picture_ = PlaceButton(group, QStringLiteral("Изображение"),
                                QStringLiteral("CreatePictureButton"), QRect(76, 16, 99, 22));
  // Both buttons only forward their click as a signal.
  connect(create_text_, &QPushButton::clicked, this, &ObjectsPanel::createTextRequested);
  connect(create_picture_, &QPushButton::clicked, this, &ObjectsPanel::createPictureRequested);
}

void ObjectsPanel::BuildNameGroup() {
  QGroupBox* group = MakePanelGroup(this, "Тип объекта", 56, 45);
  group->setObjectName(QStringLiteral("obj_name"));
  name_ = new QLineEdit(group);
  name_->setObjectName(QStringLiteral("Edit7"));
  name_->setGeometry(4, 16, 171, 21);
  // Read-only: it shows the selected object's type, set by ShowSelection.
  name_->setReadOnly(true);
}

void ObjectsPanel::BuildPositionGroup() {
  QGroupBox* group = MakePanelGroup(this, "Положение          Размеры", 104, 148);
  group->setObjectName(QStringLiteral("obj_position"));
  for (std::size_t i = 0; i < kPositionLabels.size(); ++i) {
    const LabelDesign& design = kPositionLabels[i];
    auto* label = MakeCaption(group, design.initial, design.place);
    label->setObjectName(QString::fromLatin1(design.name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: navy;"));
    // Widened to 76 pixels after adjustSize fitted the single letter, so later texts such as "X:
    // 1234" fit.
    label->resize(76, label->height());
    position_labels_[i] = label;
  }
  auto* line = new QFrame(group);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  // The sunken line at x 87 separates the move cross from the size cross, which begins 88 pixels
  // further right.
  line->setGeometry(87, 14, 3, 96);

  for (const StepTarget target : {StepTarget::kPosition, StepTarget::kSize}) {
    const bool move = target == StepTarget::kPosition;
    for (const StepDesign& design : kSteps) {
      auto* button = new QToolButton(group);
      // The names follow the pattern MoveLeftButton or SizeDownButton.
      button->setObjectName(QString::fromLatin1(move ? "Move" : "Size") +
                            QString::fromLatin1(design.name) + QStringLiteral("Button"));
      button->setArrowType(design.arrow);
      const QString hint = QString::fromUtf8(move ? design.move_hint : design.size_hint);
      button->setToolTip(hint);
      button->setAccessibleName(
          (move ? QStringLiteral("Положение: ") : QStringLiteral("Размеры: ")) + hint.toLower());
      // Example: the size cross's Up button lies at (32 + 88, 56) = (120, 56) and is 25 by 16
      // pixels.
      button->setGeometry(
          QRect(design.place + QPoint(move ? 0 : kSizeCrossOffset, 0), kStepButtonSize));
      // `target` and `direction` are captured by value, so each lambda emits its own pair after
      // the loop has moved on.
      const StepDirection direction = design.direction;
      connect(button, &QToolButton::clicked, this,
              [this, target, direction] { emit stepRequested(target, direction); });
      // The direction's value picks the column, the same slot that step_button reads.
      step_buttons_[Index(target)][static_cast<std::size_t>(direction)] = button;
    }
  }
  QLabel* step_caption = MakeCaption(group, "Шаг:", QPoint(0, 120));
  // setGeometry replaces the size that adjustSize chose, giving a 30-pixel box in which the text
  // is right-aligned against the step field.
  step_caption->setGeometry(0, 120, 30, 21);
  step_caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The step starts as the text "10"; step_text hands back the raw text, unparsed.
  step_ = new QLineEdit(QStringLiteral("10"), group);
  step_->setObjectName(QStringLiteral("Edit8"));
  step_->setGeometry(32, 120, 49, 21);
}

void ObjectsPanel::BuildEventsGroup(const gamedata::ColourResolver& colours) {
  QGroupBox* group = MakePanelGroup(this, "События объекта", 256, 130);
  group->setObjectName(QStringLiteral("GroupBox19"));
  MakeCaption(group, "Клик:", QPoint(6, 16));
  action_ =
      new FrameActionPicker(QStringLiteral("ComboBox6"), QStringLiteral("Клик объекта"), group);
  action_->move(4, 32);
  // The picker's choice and its clearing are forwarded unchanged as the panel's own signals.
  connect(action_, &FrameActionPicker::frameChosen, this, &ObjectsPanel::actionChosen);
  connect(action_, &FrameActionPicker::cleared, this, &ObjectsPanel::actionCleared);
  random_list_ = PlaceButton(group, QStringLiteral("Список рандома"),
                             QStringLiteral("ObjectRandomListButton"), QRect(4, 58, 171, 22));
  connect(random_list_, &QPushButton::clicked, this, &ObjectsPanel::randomListRequested);
  MakeCaption(group, "Наведение мышки:", QPoint(6, 84));
  hover_colour_ = new ColourBox(colours, group);
  hover_colour_->setObjectName(QStringLiteral("ColorBox5"));
  hover_colour_->setGeometry(4, 100, 171, 22);
  connect(hover_colour_, &ColourBox::colourChosen, this, &ObjectsPanel::hoverColourChosen);
}

void ObjectsPanel::ShowFrame(const FrameDescription& frame) {
  action_->SetLines(frame.tree_lines);
  // The new frame's tree lines fill the picker first, then the selection is cleared so that
  // nothing of an object from the previous frame stays shown.
  ClearSelection();
}

void ObjectsPanel::ShowSelection(const std::string& name, std::int32_t action,
                                 std::int32_t hover_colour) {
  name_->setText(QString::fromStdString(name));
  action_->ShowAction(action);
  hover_colour_->SetValue(hover_colour);
}

void ObjectsPanel::ClearSelection() {
  name_->clear();
  // ClearSelection shows action -1 and black, the values used when no object is selected.
  action_->ShowAction(-1);
  hover_colour_->SetValue(gamedata::colours::kBlack);
}

void ObjectsPanel::ShowPosition(int x, int y) {
  // Indices 0 and 1 are the X and Y labels by kPositionLabels order.
  position_labels_[0]->setText(QStringLiteral("X: %1").arg(x));
  position_labels_[1]->setText(QStringLiteral("Y: %1").arg(y));
}

void ObjectsPanel::ShowSize(int width, int height) {
  position_labels_[2]->setText(QStringLiteral("W: %1").arg(width));
  position_labels_[3]->setText(QStringLiteral("H: %1").arg(height));
}

QString ObjectsPanel::step_text() const {
  return step_->text();
}

QLabel* ObjectsPanel::position_label(int which) const {
  // at() throws std::out_of_range for a `which` outside 0 to 3.
  return position_labels_.at(static_cast<std::size_t>(which));
}

QToolButton* ObjectsPanel::step_button(StepTarget target, StepDirection direction) const {
  return step_buttons_[Index(target)][static_cast<std::size_t>(direction)];
}

}  // namespace editor
