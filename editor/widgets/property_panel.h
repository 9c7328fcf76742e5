#pragma once

#include <QWidget>

#include <array>

class QPushButton;

namespace editor {

// The four property panels of the main window, left to right.
enum class PanelId { kFrame, kText, kActions, kObjects };
inline constexpr std::array<PanelId, 4> kPanelOrder = {PanelId::kFrame, PanelId::kText,
                                                       PanelId::kActions, PanelId::kObjects};

// A property panel, 185 pixels wide, with the five buttons at its bottom:
// four tabs that switch panels, the one naming this panel marked, and
// "Переменные".
class PropertyPanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 185;

  PropertyPanel(PanelId id, QWidget* parent = nullptr);

  PanelId id() const { return id_; }
  // In the mode that shows all panels side by side the four tabs are hidden;
  // "Переменные" stays.
  void SetTabButtonsVisible(bool visible);
  QPushButton* tab_button(PanelId panel) const { return tabs_[static_cast<std::size_t>(panel)]; }
  QPushButton* variables_button() const { return variables_; }

 signals:
  void tabClicked(editor::PanelId panel);
  void variablesClicked();

 private:
  PanelId id_;
  std::array<QPushButton*, 4> tabs_{};
  QPushButton* variables_ = nullptr;
};

}  // namespace editor
