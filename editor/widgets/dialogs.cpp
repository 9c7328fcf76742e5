/*
 * Qt implementations of the Dialogs interface. Confirm builds its box through MakeConfirmBox and
 * runs it modally, AskText runs a text QInputDialog, and Inform shows a box with a single OK
 * button. Every box stays on top; the message boxes share the title "Конструктор".
 */
#include "editor/widgets/dialogs.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace editor {

namespace {

const QString kBoxTitle = QStringLiteral("Конструктор");

}  // namespace

std::unique_ptr<QMessageBox> MakeConfirmBox(QWidget* parent, const QString& question,
                                            Dialogs::Icon icon, Dialogs::Default answer) {
  // Icon::kNone and any value other than kQuestion give a box with no icon.
  auto box = std::make_unique<QMessageBox>(
      icon == Dialogs::Icon::kQuestion ? QMessageBox::Question : QMessageBox::NoIcon, kBoxTitle,
      question, QMessageBox::Yes | QMessageBox::No, parent);
  box->setWindowFlag(Qt::WindowStaysOnTopHint);
  box->button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
  box->button(QMessageBox::No)->setText(QStringLiteral("Нет"));
  // Enter answers "Нет" only for Default::kNo; every other value makes "Да" the default.
  box->setDefaultButton(answer == Dialogs::Default::kNo ? QMessageBox::No : QMessageBox::Yes);
  // Esc counts as "Нет", so Confirm returns false for it.
  box->setEscapeButton(QMessageBox::No);
  return box;
}

bool ModalDialogs::Confirm(QWidget* parent, const QString& question, Icon icon, Default answer) {
  // exec returns the button that was pressed; only Yes gives true.
  return MakeConfirmBox(parent, question, icon, answer)->exec() == QMessageBox::Yes;
}

std::optional<QString> ModalDialogs::AskText(QWidget* parent, const QString& title,
                                             const QString& label, const QString& proposal) {
  QInputDialog prompt(parent);
  prompt.setWindowFlag(Qt::WindowStaysOnTopHint);
  prompt.setInputMode(QInputDialog::TextInput);
  prompt.setWindowTitle(title);
  prompt.setLabelText(label);
  prompt.setTextValue(proposal);
  prompt.setOkButtonText(QStringLiteral("OK"));
  prompt.setCancelButtonText(QStringLiteral("Отмена"));
  // Cancel or Esc gives nullopt. An accepted prompt returns its text even when that text is empty.
  if (prompt.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return prompt.textValue();
}

void ModalDialogs::Inform(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, kBoxTitle, text, QMessageBox::Ok, parent);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();
}

}  // namespace editor
