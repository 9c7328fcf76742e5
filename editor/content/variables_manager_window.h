#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace editor {

class Dialogs;
class EditorCommand;
class Messenger;
class Workspace;

// `VariablesManagerWindow` ("Менеджер переменных"): the game's variable list
// and, for the selected variable, its operation and operand in the selected
// frame, with the token that shows its value in texts. Every change is an
// edit on the undo stack, written at once; showing a variable writes nothing.
class VariablesManagerWindow : public QWidget {
  Q_OBJECT

 public:
  // `messenger` tells the author in the message window and in message boxes;
  // `dialogs` asks the name of a new variable and confirms a deletion.
  VariablesManagerWindow(Workspace& workspace, Messenger& messenger, Dialogs& dialogs,
                         QWidget* parent = nullptr);

  // The "Переменные" button: loads the list and shows the window with its
  // first variable selected.
  void Open();
  // "Добавить" and "Удалить".
  void AddVariable();
  void DeleteVariable();

  const std::vector<std::string>& names() const { return names_; }
  // The selected variable's name, or empty.
  std::string selected_name() const;

  QListWidget& list() const { return *list_; }
  QRadioButton& operation_button(std::int32_t operation) const {
    return *operation_buttons_[static_cast<std::size_t>(operation - 1)];
  }
  QLineEdit& value_edit() const { return *value_edit_; }
  QLineEdit& token_edit() const { return *token_edit_; }

 private:
  void BuildOperations();
  void BuildValueRow();
  // Fills the list from `names_` and selects `row` (none for -1).
  void ShowNames(int row);
  // Shows the selected variable's token and its setting in the selected
  // frame.
  void ShowSelected();
  // Reads the list again after an undo or a redo, keeping the selection.
  void ReloadNames();
  void OperationChosen(std::int32_t operation);
  void ValueEdited(const QString& text);
  // The selected variable in the selected frame: where the operation and the
  // operand are written. Nothing without a variable, or, after telling the
  // author, without a frame.
  struct Setting {
    int frame = -1;
    std::string name;
  };
  std::optional<Setting> SettingToWrite();
  // Runs an edit; false, after telling why, when it failed.
  bool Run(std::unique_ptr<EditorCommand> command);

  Workspace& workspace_;
  Messenger& messenger_;
  Dialogs& dialogs_;
  std::vector<std::string> names_;
  QListWidget* list_ = nullptr;
  QButtonGroup* operations_ = nullptr;
  std::array<QRadioButton*, 6> operation_buttons_{};
  QLineEdit* value_edit_ = nullptr;
  QLineEdit* token_edit_ = nullptr;
};

}  // namespace editor
