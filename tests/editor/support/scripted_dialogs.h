#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "editor/widgets/dialogs.h"
#include "editor/widgets/messenger.h"

namespace editor_testing {

// Answers the editor's modal questions from a script, in the author's place,
// and records what was asked. An unscripted question is answered No, an
// unscripted prompt is cancelled.
class ScriptedDialogs : public editor::Dialogs {
 public:
  struct Question {
    QString text;
    Icon icon;
    Default answer = Default::kYes;
  };

  bool Confirm(QWidget*, const QString& question, Icon icon, Default safe) override {
    questions.push_back({question, icon, safe});
    if (answers.empty()) {
      return false;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::optional<QString> AskText(QWidget*, const QString& title, const QString& label,
                                 const QString& proposal) override {
    prompts << title + QStringLiteral("|") + label + QStringLiteral("|") + proposal;
    if (texts.empty()) {
      return std::nullopt;
    }
    std::optional<QString> text = texts.front();
    texts.pop_front();
    return text;
  }

  void Inform(QWidget*, const QString& text) override { boxes << text; }

  std::deque<bool> answers;                  // Yes or No, in order
  std::deque<std::optional<QString>> texts;  // typed text, or nothing for Cancel
  std::vector<Question> questions;
  QStringList prompts;  // "title|label|proposal"
  QStringList boxes;
};

// Keeps the messages the editor shows instead of showing them.
class RecordingMessenger : public editor::Messenger {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowBox(const std::string& text) override { boxes.push_back(text); }

  std::vector<std::string> messages;
  std::vector<std::string> boxes;
};

}  // namespace editor_testing
