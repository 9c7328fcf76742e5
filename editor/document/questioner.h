#pragma once

#include <optional>
#include <string>

namespace editor {

// The modal questions a window asks the author before an edit.
class Questioner {
 public:
  virtual ~Questioner() = default;
  // A question with the buttons Yes and No and a question icon.
  virtual bool Confirm(const std::string& question) = 0;
  // A text input box offering `proposed`; nothing when the author cancels.
  virtual std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                             const std::string& proposed) = 0;
};

}  // namespace editor
