#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

#include "gamedata/colour.h"

class QCheckBox;
class QPushButton;

namespace editor {

class ColourBox;

// `TForm12`, "Настройка конструктора": the editor's colours and its window
// behaviour. It shows what it is given and reports what the author picks.
class EditorSettingsWindow : public QWidget {
  Q_OBJECT

 public:
  // The colour rows, from top to bottom.
  enum ColourRow : int { kTreeColour, kPanelColour, kCollapseColour, kExpandColour, kRowCount };

  explicit EditorSettingsWindow(const gamedata::ColourResolver& colours, QWidget* parent = nullptr);

  // Shows a colour without reporting it.
  void ShowColour(ColourRow row, std::int32_t value);

  ColourBox& colour_box(ColourRow row) { return *boxes_[row]; }
  QPushButton& extended_button(ColourRow row) { return *extended_[row]; }
  QCheckBox& stay_on_top_box() { return *stay_on_top_; }
  QCheckBox& all_panels_box() { return *all_panels_; }
  QCheckBox& save_placement_box() { return *save_placement_; }

 signals:
  void colourChosen(int row, std::int32_t value);
  void extendedClicked(int row);
  // The window became the active one: time to read the preferences again.
  void activated();

 protected:
  bool event(QEvent* event) override;

 private:
  std::array<ColourBox*, kRowCount> boxes_{};
  std::array<QPushButton*, kRowCount> extended_{};
  QCheckBox* stay_on_top_ = nullptr;
  QCheckBox* all_panels_ = nullptr;
  QCheckBox* save_placement_ = nullptr;
};

}  // namespace editor
