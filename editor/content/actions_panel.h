#pragma once

#include <array>
#include <cstdint>

#include "editor/commands/frame_actions.h"
#include "editor/widgets/frame_content_view.h"
#include "editor/widgets/project_view.h"
#include "editor/widgets/property_panel.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace editor {

class FrameActionPicker;

// The "Действия" panel `work_properties`: the answers' and the dialog's
// actions, their random lists, and the frame's points rule. It shows what
// `LoadFrame` read and reports what the author chooses; whoever carries a
// choice out tells the panel the value now stored.
class ActionsPanel : public PropertyPanel, public FrameContentView, public ProjectView {
  Q_OBJECT

 public:
  explicit ActionsPanel(QWidget* parent = nullptr);

  void ShowFrame(const FrameDescription& frame) override;
  // The points group takes the project's points caption as its title, and
  // its own caption "Очки" again without a project.
  void ShowProject(const Project& project) override;
  void ClearProject() override;

  // The points group's title.
  void SetPointsCaption(const QString& caption);

  // The value stored for an action (0 to 4: answers, then the dialog).
  void ShowAction(int action, std::int32_t value);
  std::int32_t stored_action(int action) const {
    return stored_actions_[static_cast<std::size_t>(action)];
  }
  // The stored points rule; a value other than 0, 1 and 2 leaves the radio
  // buttons as they were.
  void ShowPointsRule(std::int32_t rule);
  std::int32_t stored_points_rule() const { return stored_points_; }

  FrameActionPicker& picker(int action) const {
    return *pickers_[static_cast<std::size_t>(action)];
  }
  QPushButton& random_button(int action) const {
    return *random_buttons_[static_cast<std::size_t>(action)];
  }
  QGroupBox& points_group() const { return *points_group_; }
  QRadioButton& points_button(std::int32_t rule) const {
    return *points_buttons_[static_cast<std::size_t>(rule)];
  }

 signals:
  // The author chose a new value for an action: a frame index, or -1.
  void actionChosen(int action, std::int32_t value);
  // The author asked for the random list of "Ответ 1" .. "Ответ 4" or "Диалог".
  void randomListRequested(const QString& target);
  // The author chose another points rule.
  void pointsRuleChosen(std::int32_t rule);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void BuildActionGroup(int action);
  void BuildPointsGroup();
  void LayOutPointsButtons();
  void Choose(int action, std::int32_t value);

  std::array<FrameActionPicker*, kActionCount> pickers_{};
  std::array<QPushButton*, kActionCount> random_buttons_{};
  QGroupBox* points_group_ = nullptr;
  std::array<QRadioButton*, 3> points_buttons_{};
  std::array<std::int32_t, kActionCount> stored_actions_{-1, -1, -1, -1, -1};
  std::int32_t stored_points_ = 1;
};

}  // namespace editor
