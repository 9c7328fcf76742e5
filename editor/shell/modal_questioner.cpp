/*
 * A Questioner that asks in Qt's modal boxes, parented to the window that is active at the moment
 * of asking and kept on top of the other windows.
 */
#include "modal_questioner.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace editor {

bool ModalQuestioner::Confirm(const std::string& question) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Конструктор"),
                  QString::fromStdString(question), QMessageBox::Yes | QMessageBox::No,
                  QApplication::activeWindow());
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // Only Yes gives true; No or closing the box gives false.
  return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> ModalQuestioner::AskText(const std::string& caption,
                                                    const std::string& prompt,
                                                    const std::string& proposed) {
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  dialog.setWindowTitle(QString::fromStdString(caption));
  dialog.setLabelText(QString::fromStdString(prompt));
  dialog.setTextValue(QString::fromStdString(proposed));
  // Cancelling gives nullopt, while an accepted empty field gives an empty string.
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.textValue().toStdString();
}

}  // namespace editor
