/*
 * Asks the author's questions through real modal dialogs over the given parent, each kept above
 * other windows and run with exec(), so every call blocks until the author answers.
 */
#include "author_questions.h"

#include <QInputDialog>
#include <QMessageBox>

namespace editor {

std::optional<std::string> DialogQuestions::AskName(const QString& title, const QString& prompt,
                                                    const QString& proposal) {
  QInputDialog dialog(parent_);
  dialog.setObjectName(QStringLiteral("NamePrompt"));
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  dialog.setWindowTitle(title);
  dialog.setLabelText(prompt);
  dialog.setTextValue(proposal);
  // Any way out other than OK counts as a cancel; an accepted empty field gives an empty string,
  // not nothing.
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.textValue().toStdString();
}

bool DialogQuestions::Confirm(const QString& question) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Конструктор"), question,
                  QMessageBox::Yes | QMessageBox::No, parent_);
  box.setObjectName(QStringLiteral("Confirmation"));
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // Closing the box in any way other than Yes answers no.
  return box.exec() == QMessageBox::Yes;
}

}  // namespace editor
