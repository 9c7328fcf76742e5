/*
 * Builds a fixed-geometry panel with one group per action and a points group. Each action group
 * holds a frame picker and a random-list button; the points group holds three radio buttons. The
 * author's choices become signals only when they differ from the values the panel last stored
 * through `ShowAction` and `ShowPointsRule`. Showing a frame therefore echoes nothing back.
 * `ShowFrame` gives each picker the frame's tree and random lines before setting its stored
 * action; the points group's title follows the project.
 */
#include "editor/content/actions_panel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "editor/model/project.h"
#include "editor/widgets/assistive_input.h"
#include "editor/widgets/frame_action_picker.h"
#include "editor/widgets/window_helpers.h"

namespace editor {

namespace {

// Group n's top is 8 + 72n. E.g. action 4 sits at 296 and its 65-pixel group ends at 361, above
// the points group at 368.
constexpr int kGroupLeft = 3;
constexpr int kGroupWidth = 179;
constexpr int kGroupHeight = 65;
constexpr int kFirstGroupTop = 8;
constexpr int kGroupStep = 72;

// The design left and width are minimums; `LayOutPointsButtons` may shift or widen a button to fit
// its caption.
struct PointsButtonDesign {
  const char* caption;
  const char* object_name;
  int left;
  int width;
};

// In the order of the stored values 0, 1 and 2.
constexpr std::array<PointsButtonDesign, 3> kPointsButtons = {{
    {"+1", "PointsAdd", 3, 33},
    {"Не изменять", "PointsKeep", 44, 89},
    {"-1", "PointsTake", 138, 33},
}};

// The dialog's group has its own caption; answer groups are numbered from 1, so action 0 is
// captioned with 1.
QString GroupCaption(int action) {
  return action == kDialogAction ? QStringLiteral("Действие диалога")
                                 : QStringLiteral("Действие ответа %1").arg(action + 1);
}

QString RandomButtonHint(int action) {
  return action == kDialogAction
             ? QStringLiteral("Список рандома для действия Диалога")
             : QStringLiteral("Список рандома для действия Ответа %1").arg(action + 1);
}

QGroupBox* MakeGroup(const QString& title, QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  // Styles draw the title in the text or the window-text colour. A style
  // sheet would stop the panel's font from reaching the controls inside.
  QPalette navy;
  for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) {
    navy.setColor(role, QColor(0, 0, 128));
  }
  group->setPalette(navy);
  return group;
}

// The controls inside a group keep the usual text colours.
void KeepControlsPlain(QGroupBox& group) {
  // Copies the application's own colours for both roles, so the controls do not take the navy of
  // the group's palette.
  QPalette plain;
  for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) {
    plain.setColor(role, QApplication::palette().color(role));
  }
  // Only direct children are reset; their own children inherit from them.
  for (QWidget* control : group.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    control->setPalette(plain);
  }
}

}  // namespace

ActionsPanel::ActionsPanel(QWidget* parent) : PropertyPanel(PanelId::kActions, parent) {
  for (int action = 0; action < kActionCount; ++action) {
    // Each call fills the slot for its action in `pickers_` and `random_buttons_`.
    BuildActionGroup(action);
  }
  BuildPointsGroup();
}

void ActionsPanel::BuildActionGroup(int action) {
  QGroupBox* group = MakeGroup(GroupCaption(action), this);
  group->setGeometry(kGroupLeft, kFirstGroupTop + action * kGroupStep, kGroupWidth, kGroupHeight);
  auto* picker = new FrameActionPicker(QStringLiteral("ComboBox%1").arg(action + 1),
                                       GroupCaption(action), group);
  picker->move(3, 16);
  connect(picker, &FrameActionPicker::frameChosen, this,
          [this, action](int index) { Choose(action, index); });
  connect(picker, &FrameActionPicker::cleared, this, [this, action] {
    // The picker is told to show -1 itself. `Choose` then reports -1 only if that is not already
    // the stored value.
    pickers_[static_cast<std::size_t>(action)]->ShowAction(-1);
    Choose(action, -1);
  });
  auto* random =
      PlaceButton(group, QStringLiteral("Список рандома"),
                  QStringLiteral("RandomList%1").arg(action + 1), QRect(24, 40, 113, 22));
  random->setToolTip(RandomButtonHint(action));
  connect(random, &QPushButton::clicked, this, [this, action] {
    emit randomListRequested(QString::fromStdString(ActionRandomTarget(action)));
  });
  KeepControlsPlain(*group);
  pickers_[static_cast<std::size_t>(action)] = picker;
  random_buttons_[static_cast<std::size_t>(action)] = random;
}

void ActionsPanel::BuildPointsGroup() {
  points_group_ = MakeGroup(QStringLiteral("Очки"), this);
  points_group_->setObjectName(QStringLiteral("PointsGroup"));
  points_group_->setGeometry(kGroupLeft, 368, kGroupWidth, 36);
  // The button ids are the rule indices 0 to 2, which are also the stored values, so `idClicked`
  // gives the rule directly.
  auto* buttons = new QButtonGroup(this);
  for (std::size_t rule = 0; rule < kPointsButtons.size(); ++rule) {
    const PointsButtonDesign& design = kPointsButtons[rule];
    auto* button = new QRadioButton(QString::fromUtf8(design.caption), points_group_);
    button->setObjectName(QString::fromLatin1(design.object_name));
    buttons->addButton(button, static_cast<int>(rule));
    points_buttons_[rule] = button;
  }
  LayOutPointsButtons();
  KeepControlsPlain(*points_group_);
  // The middle rule is checked at the start, matching the initial `stored_points_` of 1.
  points_buttons_[1]->setChecked(true);
  for (QRadioButton* button : points_buttons_) {
    TreatToggleAsClick(*button);
  }
  connect(buttons, &QButtonGroup::idClicked, this, [this](int rule) {
    // Clicking the rule that is already stored emits nothing.
    if (rule != stored_points_) {
      emit pointsRuleChosen(rule);
    }
  });
}

void ActionsPanel::LayOutPointsButtons() {
  // A font wider than the classic one moves the buttons right rather than
  // cutting their captions.
  int right = 0;
  for (std::size_t rule = 0; rule < kPointsButtons.size(); ++rule) {
    const PointsButtonDesign& design = kPointsButtons[rule];
    QRadioButton* button = points_buttons_[rule];
    // Each button starts at its design left or one pixel past the previous button's right edge,
    // whichever is further. E.g. if "+1" needs 40 pixels, its right edge is 43 and the next button
    // starts at 44. If the second needs 100, its right edge is 144 and the third starts at 145
    // instead of 138.
    const int left = std::max(design.left, right + 1);
    const int width = std::max(design.width, button->sizeHint().width());
    button->setGeometry(left, 15, width, 17);
    right = left + width;
  }
}

void ActionsPanel::changeEvent(QEvent* event) {
  PropertyPanel::changeEvent(event);
  // A new font changes the size hints, so the points buttons are laid out again after the base
  // handler runs.
  if (event->type() == QEvent::FontChange) {
    LayOutPointsButtons();
  }
}

void ActionsPanel::Choose(int action, std::int32_t value) {
  // Only a real change is reported. The stored value is not updated here; it waits for
  // `ShowAction` from whoever carries the choice out.
  if (value != stored_actions_[static_cast<std::size_t>(action)]) {
    emit actionChosen(action, value);
  }
}

void ActionsPanel::ShowFrame(const FrameDescription& frame) {
  for (int action = 0; action < kActionCount; ++action) {
    // The picker gets this frame's lines before its value, so the value is shown against the new
    // frame's lines rather than the previous frame's.
    pickers_[static_cast<std::size_t>(action)]->SetLines(frame.tree_lines);
    pickers_[static_cast<std::size_t>(action)]->SetRandomLines(
        frame.random_list_lines[static_cast<std::size_t>(action)]);
    ShowAction(action, StoredAction(frame.record, action));
  }
  ShowPointsRule(frame.record.points_rule);
}

void ActionsPanel::ShowProject(const Project& project) {
  SetPointsCaption(QString::fromStdString(project.settings().points_caption));
}

void ActionsPanel::ClearProject() {
  SetPointsCaption(QStringLiteral("Очки"));
}

void ActionsPanel::SetPointsCaption(const QString& caption) {
  points_group_->setTitle(caption);
}

void ActionsPanel::ShowAction(int action, std::int32_t value) {
  // The stored value is updated before the picker, and later `Choose` calls compare against it.
  stored_actions_[static_cast<std::size_t>(action)] = value;
  pickers_[static_cast<std::size_t>(action)]->ShowAction(value);
}

void ActionsPanel::ShowPointsRule(std::int32_t rule) {
  // The rule is stored even when it is out of range; in that case no button changes. E.g. with a
  // stored 5, clicking the middle button emits 1.
  stored_points_ = rule;
  if (rule >= 0 && rule < static_cast<std::int32_t>(points_buttons_.size())) {
    SetCheckedQuietly(*points_buttons_[static_cast<std::size_t>(rule)], true);
  }
}

}  // namespace editor
