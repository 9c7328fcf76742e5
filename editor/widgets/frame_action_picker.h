#pragma once

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QToolButton;

namespace editor {

// A `FrameAction` as the author picks it: a drop-down list of the frame
// tree's lines, whose item index is the frame index, and beside it a
// red-cross button that leaves the action to the random list (-1). It
// reports only what the author does; showing a stored action reports
// nothing.
class FrameActionPicker : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kComboWidth = 150;
  static constexpr int kHeight = 22;

  // `combo_name` is the drop-down list's object name, such as "ComboBox1";
  // `action` names the action for a screen reader, such as "Действие
  // ответа 1", in the list's and the cross's accessible names.
  FrameActionPicker(const QString& combo_name, const QString& action, QWidget* parent = nullptr);

  QComboBox* combo() const { return combo_; }
  QToolButton* clear_button() const { return clear_; }

  // Lists the tree's lines ("Кадры.txt" lines, a TAB per level below the
  // top) in order, each item holding its line; nothing is selected.
  void SetLines(const std::vector<std::string>& lines);
  // Selects the line the action names; -1, or any value that names no line,
  // shows the prompt "Выберите кадр" instead.
  void ShowAction(std::int32_t action);
  // How many lines the action's random list has: with no frame chosen, the
  // box says that the list decides, "случайно: 2 кадра", rather than asking
  // for a frame.
  void SetRandomLines(int lines);

 signals:
  // The author picked line `index`.
  void frameChosen(int index);
  // The author pressed the red cross.
  void cleared();

 private:
  QComboBox* combo_ = nullptr;
  QToolButton* clear_ = nullptr;
};

}  // namespace editor
