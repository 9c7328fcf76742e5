#pragma once

#include <QString>

#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

namespace editor {

// The modal questions the editor asks: confirmations with Yes and No, name
// prompts and plain message boxes. Windows and controllers ask through this
// interface, so that a test can answer in the author's place.
class Dialogs {
 public:
  enum class Icon { kQuestion, kNone };
  // The answer Enter gives: "Нет" where a slip would lose the session.
  enum class Default { kYes, kNo };

  virtual ~Dialogs() = default;

  // A question with the buttons Yes and No; true for Yes.
  virtual bool Confirm(QWidget* parent, const QString& question, Icon icon = Icon::kQuestion,
                       Default answer = Default::kYes) = 0;
  // A one-line prompt proposing `proposal`; nothing when it is cancelled.
  virtual std::optional<QString> AskText(QWidget* parent, const QString& title,
                                         const QString& label, const QString& proposal) = 0;
  // A message box with one OK button.
  virtual void Inform(QWidget* parent, const QString& text) = 0;
};

// The box Confirm shows: "Да" and "Нет", `answer` the default, "Нет" Esc's.
std::unique_ptr<QMessageBox> MakeConfirmBox(QWidget* parent, const QString& question,
                                            Dialogs::Icon icon, Dialogs::Default answer);

// The desktop's own modal boxes, kept above the editor's stay-on-top windows.
class ModalDialogs : public Dialogs {
 public:
  bool Confirm(QWidget* parent, const QString& question, Icon icon = Icon::kQuestion,
               Default answer = Default::kYes) override;
  std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label,
                                 const QString& proposal) override;
  void Inform(QWidget* parent, const QString& text) override;
};

}  // namespace editor
