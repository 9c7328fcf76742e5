#pragma once

#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace editor {

// The modal questions of the editor's commands: a name to type, or a yes or
// no. Tests answer them without dialogs.
class AuthorQuestions {
 public:
  virtual ~AuthorQuestions() = default;
  // The name the author typed, or nothing when the prompt was cancelled.
  virtual std::optional<std::string> AskName(const QString& title, const QString& prompt,
                                             const QString& proposal) = 0;
  // A question with the buttons Yes and No.
  virtual bool Confirm(const QString& question) = 0;
};

// The questions as input and message boxes over `parent`.
class DialogQuestions : public AuthorQuestions {
 public:
  explicit DialogQuestions(QWidget* parent) : parent_(parent) {}

  std::optional<std::string> AskName(const QString& title, const QString& prompt,
                                     const QString& proposal) override;
  bool Confirm(const QString& question) override;

 private:
  QWidget* parent_;
};

}  // namespace editor
