#pragma once

#include <string>

namespace editor {

// How the editor tells the author something: refusals and missing
// preconditions in the non-modal message window, and the few messages that
// stop the author in a modal box.
class Messenger {
 public:
  virtual ~Messenger() = default;
  // `ShowMessageWindow`.
  virtual void ShowMessage(const std::string& text) = 0;
  // A plain message box with one OK button.
  virtual void ShowBox(const std::string& text) = 0;
};

}  // namespace editor
