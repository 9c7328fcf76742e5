#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "messenger.h"
#include "questioner.h"

namespace editor_testing {

// Keeps what the editor would have told the author.
class RecordingMessenger : public editor::Messenger {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowBox(const std::string& text) override { boxes.push_back(text); }

  std::vector<std::string> messages;  // the message window
  std::vector<std::string> boxes;     // modal boxes
};

// Answers the questions from a script; an empty script cancels.
class ScriptedQuestioner : public editor::Questioner {
 public:
  bool Confirm(const std::string& question) override {
    questions.push_back(question);
    return confirm;
  }
  std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                     const std::string& proposed) override {
    questions.push_back(caption + "|" + prompt + "|" + proposed);
    if (texts.empty()) {
      return std::nullopt;
    }
    std::string text = texts.front();
    texts.pop_front();
    return text;
  }

  bool confirm = true;
  std::deque<std::string> texts;
  std::vector<std::string> questions;
};

}  // namespace editor_testing
