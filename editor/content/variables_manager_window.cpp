/*
 * Shows the project's variable names in a list and, for the selected name, its display token and
 * the operation and operand stored for it in the workspace's selected frame. The author's actions
 * become commands run through the workspace: an operation click, each value edit (merged into one
 * undo step per frame and name), an addition or a deletion. names_ mirrors the list rows, so row i
 * is names_[i]. Additions and deletions update it only after their command succeeds, and ShowNames
 * then rebuilds the list. Workspace signals refresh the window while it is visible and hide it
 * when a project opens or closes.
 */
#include "editor/content/variables_manager_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "editor/commands/variable_edits.h"
#include "editor/model/messages.h"
#include "editor/model/variable_list.h"
#include "editor/session/workspace.h"
#include "editor/widgets/assistive_input.h"
#include "editor/widgets/dialogs.h"
#include "editor/widgets/messenger.h"
#include "editor/widgets/storable_text_validator.h"
#include "editor/widgets/window_helpers.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

// Caption and top-left position of one operation radio button.
struct OperationDesign {
  const char* caption;
  int left;
  int top;
};

// In the order of the stored operations 1 to 6.
constexpr std::array<OperationDesign, 6> kOperations = {{
    {"Не изменять", 8, 264},
    {"Прибавить", 8, 280},
    {"Вычесть", 8, 296},
    {"Умножить", 128, 264},
    {"Разделить", 128, 280},
    {"Точно", 128, 296},
}};

// Builds the QString from pointer and size, so the view needs no terminating null.
QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

VariablesManagerWindow::VariablesManagerWindow(Workspace& workspace, Messenger& messenger,
                                               Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, kToolWindowFlags),
      workspace_(workspace),
      messenger_(messenger),
      dialogs_(dialogs) {
  setObjectName(QStringLiteral("TForm9"));
  setWindowTitle(QStringLiteral("Менеджер переменных"));
  setFont(stage::ClassicFont(11));
  setFixedSize(250, 379);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("VariablesList"));
  list_->setGeometry(0, 0, 250, 233);
  auto* add_item = new QAction(QStringLiteral("Добавить"), list_);
  auto* delete_item = new QAction(QStringLiteral("Удалить"), list_);
  // The two actions form the list's right-click menu and call the same slots as the buttons below.
  list_->addActions({add_item, delete_item});
  list_->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(add_item, &QAction::triggered, this, &VariablesManagerWindow::AddVariable);
  connect(delete_item, &QAction::triggered, this, &VariablesManagerWindow::DeleteVariable);
  TreatSelectionAsCurrent(*list_);
  // A row change closes the current merge, so typing a value for another variable starts a new
  // undo step.
  connect(list_, &QListWidget::currentRowChanged, this, [this] {
    workspace_.EndMerging();
    ShowSelected();
  });

  auto* add = PlaceButton(this, QStringLiteral("Добавить"), QStringLiteral("AddVariableButton"),
                          QRect(8, 240, 113, 22));
  connect(add, &QPushButton::clicked, this, &VariablesManagerWindow::AddVariable);
  auto* remove = PlaceButton(this, QStringLiteral("Удалить"),
                             QStringLiteral("DeleteVariableButton"), QRect(128, 240, 113, 22));
  connect(remove, &QPushButton::clicked, this, &VariablesManagerWindow::DeleteVariable);

  BuildOperations();
  BuildValueRow();

  // While hidden, the window ignores frame and file changes; Open reloads everything when it is
  // shown again.
  connect(&workspace_, &Workspace::frameSelected, this, [this] {
    if (isVisible()) {
      ShowSelected();
    }
  });
  connect(&workspace_, &Workspace::projectFilesChanged, this, [this] {
    if (isVisible()) {
      ReloadNames();
    }
  });
  // What it shows belongs to the project that was open.
  connect(&workspace_, &Workspace::projectClosed, this, &QWidget::hide);
  connect(&workspace_, &Workspace::projectOpened, this, &QWidget::hide);
}

void VariablesManagerWindow::BuildOperations() {
  operations_ = new QButtonGroup(this);
  // Each button's id is its position plus one. That is the stored operation number 1 to 6 that
  // idClicked hands to OperationChosen.
  for (std::size_t i = 0; i < kOperations.size(); ++i) {
    const OperationDesign& design = kOperations[i];
    auto* button = new QRadioButton(QString::fromUtf8(design.caption), this);
    button->setObjectName(QStringLiteral("Operation%1").arg(i + 1));
    button->setGeometry(design.left, design.top, 113, 17);
    operations_->addButton(button, static_cast<int>(i + 1));
    operation_buttons_[i] = button;
  }
  // Operation 1 starts checked until ShowSelected shows a stored one.
  operation_buttons_[0]->setChecked(true);
  for (QRadioButton* button : operation_buttons_) {
    TreatToggleAsClick(*button);
  }
  connect(operations_, &QButtonGroup::idClicked, this, &VariablesManagerWindow::OperationChosen);
}

void VariablesManagerWindow::BuildValueRow() {
  auto* value_label = new QLabel(QStringLiteral("Значение:"), this);
  QFont bold = value_label->font();
  bold.setBold(true);
  value_label->setFont(bold);
  value_label->move(0, 316);
  value_edit_ = new QLineEdit(this);
  value_edit_->setObjectName(QStringLiteral("ValueEdit"));
  value_edit_->setGeometry(64, 312, 177, 21);
  // A "?" put in for a character the file cannot hold would make the value
  // a reference to another variable.
  KeepStorable(*value_edit_);
  TreatSetTextAsTyping(*value_edit_);
  connect(value_edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Once a number was seen the hint stays.
    if (LooksNumericValue(text.toStdString())) {
      value_edit_->setToolTip(Text(messages::kNumericValueHint));
    }
  });
  // Writing is driven by textEdited. ShowSelected fills the field through SetTextQuietly, so a
  // shown value is not written back.
  connect(value_edit_, &QLineEdit::textEdited, this, &VariablesManagerWindow::ValueEdited);
  auto* token_label = new QLabel(QStringLiteral("Для вывода используйте:"), this);
  token_label->move(56, 336);
  token_edit_ = new QLineEdit(this);
  token_edit_->setObjectName(QStringLiteral("TokenEdit"));
  // Read-only: the token is derived from the selected name and only shown.
  token_edit_->setReadOnly(true);
  token_edit_->setGeometry(8, 352, 233, 21);
  value_label->setBuddy(value_edit_);
  token_label->setBuddy(token_edit_);
}

void VariablesManagerWindow::Open() {
  if (!workspace_.has_project()) {
    messenger_.ShowMessage(std::string(messages::kNoProjectOpen));
    return;
  }
  // Reads the names afresh from the project on each opening; an empty list selects nothing (-1).
  names_ = workspace_.project().VariableNames();
  // An already visible window is hidden before BringToFront with the new list.
  if (isVisible()) {
    hide();
  }
  ShowNames(names_.empty() ? -1 : 0);
  BringToFront(*this);
}

std::string VariablesManagerWindow::selected_name() const {
  const int row = list_->currentRow();
  // A row outside names_, including -1 for none, gives an empty name, which every caller here
  // treats as no selection.
  return row >= 0 && row < static_cast<int>(names_.size()) ? names_[static_cast<std::size_t>(row)]
                                                           : std::string();
}

void VariablesManagerWindow::ShowNames(int row) {
  {
    // The blocker keeps clear and setCurrentRow from firing currentRowChanged, which would end
    // merging and refresh once per step; ShowSelected then runs once below.
    const QSignalBlocker blocker(list_);
    list_->clear();
    for (const std::string& name : names_) {
      list_->addItem(QString::fromStdString(name));
    }
    list_->setCurrentRow(row);
  }
  ShowSelected();
}

void VariablesManagerWindow::ShowSelected() {
  const std::string name = selected_name();
  // Without a selection or a project, both text fields are emptied and the radio buttons keep
  // their state.
  if (name.empty() || !workspace_.has_project()) {
    SetTextQuietly(*value_edit_, QString());
    token_edit_->clear();
    return;
  }
  token_edit_->setText(QString::fromStdString(VariableToken(name)));
  const gamedata::VariableOperation setting =
      ReadVariableOperation(workspace_.project(), workspace_.selected_frame(), name);
  SetTextQuietly(*value_edit_, QString::fromStdString(setting.operand));
  // An operation outside 1 to 6 leaves the buttons as they were rather than indexing past the
  // array.
  if (setting.operation >= 1 &&
      setting.operation <= static_cast<std::int32_t>(kOperations.size())) {
    SetCheckedQuietly(*operation_buttons_[static_cast<std::size_t>(setting.operation - 1)], true);
  }
}

void VariablesManagerWindow::ReloadNames() {
  // Keeps the selection by name, not by row. With [a, b, c] and b selected, a reloaded [b, c]
  // selects row 0, which is b again. If b is gone, row 0 is selected, or none when the list is
  // empty.
  const std::string selected = selected_name();
  names_ = workspace_.project().VariableNames();
  const auto found = std::find(names_.begin(), names_.end(), selected);
  ShowNames(found != names_.end() ? static_cast<int>(found - names_.begin())
                                  : (names_.empty() ? -1 : 0));
}

std::optional<VariablesManagerWindow::Setting> VariablesManagerWindow::SettingToWrite() {
  // The frame is read before the checks. A negative frame means none is selected and is told to
  // the author, while a missing name or project returns nothing silently.
  Setting setting{workspace_.selected_frame(), selected_name()};
  if (setting.name.empty() || !workspace_.has_project()) {
    return std::nullopt;
  }
  if (setting.frame < 0) {
    messenger_.ShowMessage(std::string(messages::kNoFrameSelected));
    return std::nullopt;
  }
  return setting;
}

bool VariablesManagerWindow::Run(std::unique_ptr<EditorCommand> command) {
  const gamedata::Status done = workspace_.Run(std::move(command));
  if (!done.ok()) {
    messenger_.ShowBox(done.message());
  }
  return done.ok();
}

void VariablesManagerWindow::OperationChosen(std::int32_t operation) {
  // Ending the merge first makes each operation choice its own undo step, apart from any value
  // typing.
  workspace_.EndMerging();
  const auto setting = SettingToWrite();
  if (setting && !Run(MakeVariableOperationEdit(workspace_.project().Frame(setting->frame),
                                                setting->name, operation))) {
    ShowSelected();
  }
}

void VariablesManagerWindow::ValueEdited(const QString& text) {
  const auto setting = SettingToWrite();
  if (!setting) {
    return;
  }
  auto command = MakeVariableOperandEdit(workspace_.project().Frame(setting->frame), setting->name,
                                         text.toStdString());
  // Successive edits of the same variable in the same frame share a key such as "variable value 3
  // score" and so merge into one undo step. Another frame or name gets another key.
  command->SetMergeKey(workspace_.MergeKey("variable value " + std::to_string(setting->frame) +
                                           " " + setting->name));
  Run(std::move(command));
}

void VariablesManagerWindow::AddVariable() {
  if (!workspace_.has_project()) {
    return;
  }
  // The limit is checked before asking for a name, so a full list never opens the dialog.
  if (names_.size() >= kMaxVariableCount) {
    messenger_.ShowBox(std::string(messages::kTooManyVariables));
    return;
  }
  const auto asked = dialogs_.AskText(this, QStringLiteral("Добавление новой переменной"),
                                      QStringLiteral("Введите имя:"), QStringLiteral("Переменная"));
  if (!asked) {
    return;
  }
  const std::string name = asked->toStdString();
  // VariableNameRefusal judges the name against the current names; a refusal text is shown and
  // nothing is run.
  if (const auto refusal = VariableNameRefusal(names_, name)) {
    messenger_.ShowBox(std::string(*refusal));
    return;
  }
  if (!Run(MakeVariableAdditionEdit(workspace_.project(), SelectedFrame(workspace_), names_,
                                    name))) {
    return;
  }
  // The local list follows the project only once the command succeeded; the new name goes last and
  // is selected.
  names_.push_back(name);
  ShowNames(static_cast<int>(names_.size()) - 1);
}

void VariablesManagerWindow::DeleteVariable() {
  // The author confirms before the selection is checked, so with no row chosen the question comes
  // first and the hint after it.
  if (!workspace_.has_project() ||
      !dialogs_.Confirm(this, Text(messages::kDeleteVariableQuestion))) {
    return;
  }
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(names_.size())) {
    messenger_.ShowBox(std::string(messages::kChooseVariableToDelete));
    return;
  }
  if (!Run(MakeVariableDeletionEdit(workspace_.project(), names_, static_cast<std::size_t>(row)))) {
    return;
  }
  // After a successful deletion, the row leaves names_ and the first remaining variable is
  // selected.
  names_.erase(names_.begin() + row);
  ShowNames(names_.empty() ? -1 : 0);
}

}  // namespace editor
